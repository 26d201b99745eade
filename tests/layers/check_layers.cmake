# The include matrix of the layers: which folder's code may include which.
# Run as a test (cmake -DSOURCE_DIR=<repo> -P check_layers.cmake), so a build
# that lets an include run up the layers, or SDL into anything but its backend,
# fails. A folder may always include itself; the longest matching folder counts.
cmake_minimum_required(VERSION 3.20)

# <folder>=<folders it may include, besides itself, comma-separated>
set(rules
  "app=behaviour,pointer,skin,host,host/sound,assets/art,assets/pointers"
  "behaviour=skin,host,host/sound"
  "pointer=behaviour,host,host/sound,assets/pointers"
  "skin=skin/engine,host,host/sound"
  "skin/engine=host"
  "host=host/sound"
  "host/sound=host"
  "host/sdl=host,host/sound"
  "host/posix=host"
  "host/win32=host,host/sound"
  "assets=assets,behaviour,host,host/sound,skin/engine"
)
# The one executable that picks the real backend (host/sdl/ or host/win32/).
set(backend_choosers "app/main.cpp")

set(folders "")
foreach(rule IN LISTS rules)
  string(REGEX REPLACE "=.*" "" folder "${rule}")
  list(APPEND folders ${folder})
endforeach()

# The folder (one of `folders`) a repository path belongs to, longest match first.
function(layer_of path out)
  set(best "")
  foreach(folder IN LISTS folders)
    string(LENGTH "${folder}" n)
    string(LENGTH "${best}" best_n)
    string(SUBSTRING "${path}" 0 ${n} head)
    if(head STREQUAL folder AND n GREATER best_n)
      string(SUBSTRING "${path}" ${n} 1 next)
      if(next STREQUAL "/")
        set(best ${folder})
      endif()
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(failures "")
foreach(folder IN LISTS folders)
  file(GLOB sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  foreach(source IN LISTS sources)
    layer_of(${source} from)
    if(NOT from STREQUAL folder)
      continue()  # counted under its own, longer folder
    endif()
    foreach(rule IN LISTS rules)
      string(REGEX REPLACE "=.*" "" rule_folder "${rule}")
      if(rule_folder STREQUAL from)
        string(REGEX REPLACE "^[^=]*=" "" others "${rule}")
        string(REPLACE "," ";" allowed "${others}")
        list(APPEND allowed ${from})
      endif()
    endforeach()
    if(from MATCHES "^assets")
      list(APPEND allowed assets)
    endif()
    file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS lines)
      if(line MATCHES "<SDL[^>]*>" AND NOT from STREQUAL "host/sdl")
        list(APPEND failures "${source}: ${line} (SDL belongs to host/sdl/)")
      endif()
      if(NOT line MATCHES "\"([^\"]+)\"")
        continue()
      endif()
      set(target "${CMAKE_MATCH_1}")
      if(NOT target MATCHES "/")
        continue()  # beside the including file
      endif()
      layer_of(${target} to)
      if(to STREQUAL "")
        continue()  # generated or outside the layers
      endif()
      set(ok FALSE)
      foreach(a IN LISTS allowed)
        # The same folder, or a part of it the rule names (assets/art of assets).
        if(to STREQUAL a OR (target MATCHES "^${a}/" AND a MATCHES "^${to}/"))
          set(ok TRUE)
        endif()
      endforeach()
      if((to STREQUAL "host/sdl" OR to STREQUAL "host/win32") AND source IN_LIST backend_choosers)
        set(ok TRUE)
      endif()
      if(NOT ok)
        list(APPEND failures "${source} (${from}) includes ${target} (${to})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
message(STATUS "Every include keeps to the layers")
