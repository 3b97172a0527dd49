# Checks the engine's public faces over the sources under ROOT:
# - a facility's internal/ headers are included only by that facility's own sources;
# - no public engine header includes or names a type of the third-party libraries behind a facility;
# - the engine never includes a header of the game half;
# - the include graph of the engine's headers has no cycle.
# Run as `cmake -DROOT=<repository> -P CheckEngineFaces.cmake`; fails with every breach listed.

# Third-party names a public engine header must not hold: include paths, then identifiers.
set(third_party_includes "<(bt|Bullet|LinearMath/|Detour|Recast|sqlite3|nlohmann/|SDL|epoxy/|EGL/|GL/)")
set(third_party_names
    "(^|[^A-Za-z0-9_])(bt[A-Z][A-Za-z0-9_]*|dt[A-Z][A-Za-z0-9_]*|rc[A-Z][A-Za-z0-9_]*|sqlite3[A-Za-z0-9_]*|nlohmann|SDL_[A-Za-z0-9_]+|EGL[A-Za-z]+)")
set(game_folders "(game|actors|player|services|utility|ui|content|apps)/")

set(breaches "")
macro(breach text)
  list(APPEND breaches "${text}")
endmacro()

# The source without its comments, so that prose may name anything.
function(read_code file out)
  file(READ "${file}" text)
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(quoted_includes code out)
  string(REGEX MATCHALL "#include \"[^\"]+\"" found "${code}")
  set(paths "")
  foreach(line ${found})
    string(REGEX REPLACE "#include \"([^\"]+)\"" "\\1" path "${line}")
    list(APPEND paths "${path}")
  endforeach()
  set(${out} "${paths}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${ROOT}"
     "${ROOT}/engine/*.h" "${ROOT}/engine/*.cpp" "${ROOT}/game/*" "${ROOT}/actors/*" "${ROOT}/player/*"
     "${ROOT}/services/*" "${ROOT}/utility/*" "${ROOT}/ui/*" "${ROOT}/content/*" "${ROOT}/apps/*"
     "${ROOT}/tests/*.h" "${ROOT}/tests/*.cpp" "${ROOT}/bench/*.h" "${ROOT}/bench/*.cpp" "${ROOT}/tools/*.h"
     "${ROOT}/tools/*.cpp")
list(FILTER sources INCLUDE REGEX "\\.(h|cpp)$")

set(headers "")
foreach(file ${sources})
  read_code("${ROOT}/${file}" code)
  quoted_includes("${code}" includes)
  foreach(path ${includes})
    if(path MATCHES "^(engine/.+)/internal/")
      set(facility "${CMAKE_MATCH_1}/")
      string(FIND "${file}" "${facility}" at)
      if(NOT at EQUAL 0)
        breach("${file} includes ${path}, an internal header of ${facility}")
      endif()
    endif()
    if(file MATCHES "^engine/" AND path MATCHES "^${game_folders}")
      breach("${file} includes the game header ${path}")
    endif()
  endforeach()
  if(file MATCHES "^engine/.*\\.h$")
    list(APPEND headers "${file}")
    string(MAKE_C_IDENTIFIER "${file}" id)
    set(edges_${id} "")
    foreach(path ${includes})
      if(path MATCHES "^engine/.*\\.h$")
        list(APPEND edges_${id} "${path}")
      endif()
    endforeach()
    if(NOT file MATCHES "/internal/")
      if(code MATCHES "#include ${third_party_includes}")
        breach("${file} is public and includes a third-party header: ${CMAKE_MATCH_0}")
      endif()
      if(code MATCHES "${third_party_names}")
        breach("${file} is public and names the third-party type ${CMAKE_MATCH_2}")
      endif()
    endif()
  endif()
endforeach()

# Takes off, round by round, every header whose engine includes are all taken; what is left is on
# or behind a cycle.
set(left ${headers})
while(left)
  set(still "")
  foreach(file ${left})
    string(MAKE_C_IDENTIFIER "${file}" id)
    set(ready TRUE)
    foreach(path ${edges_${id}})
      string(MAKE_C_IDENTIFIER "${path}" dep)
      if(NOT taken_${dep} AND DEFINED edges_${dep})
        set(ready FALSE)
        break()
      endif()
    endforeach()
    if(ready)
      set(taken_${id} TRUE)
    else()
      list(APPEND still "${file}")
    endif()
  endforeach()
  list(LENGTH left before)
  list(LENGTH still after)
  if(before EQUAL after)
    list(JOIN still ", " cycle)
    breach("the engine's headers include each other in a cycle among: ${cycle}")
    break()
  endif()
  set(left ${still})
endwhile()

if(breaches)
  list(JOIN breaches "\n  " text)
  message(FATAL_ERROR "Engine faces broken:\n  ${text}")
endif()
list(LENGTH headers count)
message(STATUS "Engine faces hold over ${count} engine headers")
