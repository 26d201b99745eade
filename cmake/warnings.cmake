# Strict warnings for our own targets only; third-party headers stay quiet.
function(mewlo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
    -Wnon-virtual-dtor -Woverloaded-virtual)
endfunction()
