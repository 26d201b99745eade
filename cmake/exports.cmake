# Functions that are bound by name at run time and never called directly: the
# system functions of the external-function table (host/system_functions.h) and
# the skin bridge the engine calls back. Only an executable that binds them keeps
# and exports them; the libraries themselves stay ordinary static libraries.
# On Windows the table binds the system's own functions, and the bridge is
# exported by __declspec(dllexport): only its two functions need keeping.
function(mewlo_export_bound_functions target)
  if(WIN32)
    target_link_options(${target} PRIVATE
      LINKER:--undefined=MewloSkin_SetLook
      LINKER:--undefined=MewloSkin_GetLook)
    return()
  endif()
  set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
  target_link_options(${target} PRIVATE
    LINKER:--export-dynamic
    LINKER:--undefined=CreateWaitableTimerA
    LINKER:--undefined=SetWaitableTimer
    LINKER:--undefined=MsgWaitForMultipleObjects
    LINKER:--undefined=CloseHandle
    LINKER:--undefined=SetProcessWorkingSetSize
    LINKER:--undefined=MewloSkin_SetLook
    LINKER:--undefined=MewloSkin_GetLook)
endfunction()
