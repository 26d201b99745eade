# Build step: brings the stripped engine to the size of the file it stands for
# by appending zeros (the loader ignores bytes past the ELF's segments).
# cmake -DIMAGE=<file> -DSIZE=<bytes> -P pad_image.cmake
file(SIZE "${IMAGE}" have)
if(have LESS SIZE)
  execute_process(COMMAND truncate -s "${SIZE}" "${IMAGE}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot pad ${IMAGE}")
  endif()
elseif(have GREATER SIZE)
  message(WARNING "skin engine image is ${have} bytes, more than ${SIZE}; left as it is")
endif()
