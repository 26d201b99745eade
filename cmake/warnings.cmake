# Strict warnings for our own targets only; third-party headers stay quiet.
# (C and C++ only: the Windows resource compiler shares the targets.)
function(mewlo_warnings target)
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:C,CXX>:-Wall -Wextra -Wpedantic -Wshadow
    -Wnon-virtual-dtor -Woverloaded-virtual>)
endfunction()
