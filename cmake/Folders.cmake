# Adds every direct subfolder of DIR that holds a CMakeLists.txt.
function(snowfight_add_subfolders dir)
  file(GLOB children LIST_DIRECTORIES true "${CMAKE_SOURCE_DIR}/${dir}/*")
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()

# Adds every folder below DIR (at any depth) that holds a CMakeLists.txt.
function(snowfight_add_test_folders dir)
  file(GLOB_RECURSE lists "${CMAKE_SOURCE_DIR}/${dir}/*/CMakeLists.txt")
  list(SORT lists)
  foreach(list ${lists})
    get_filename_component(child "${list}" DIRECTORY)
    add_subdirectory("${child}")
  endforeach()
endfunction()

# The sources of one folder: its .cpp files and those of its internal/ subfolder.
function(snowfight_folder_sources out folder)
  file(GLOB found CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/internal/*.cpp")
  list(SORT found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# snowfight_library(NAME [SOURCES...] [EXCLUDE...] DEPS ... [PRIVATE_DEPS ...]) builds one library of
# a source folder, with the repository root as its include root so headers read as
# "engine/core/GameObject.h". Without SOURCES it takes every source of the folder (see
# snowfight_folder_sources) but EXCLUDE. PRIVATE_DEPS are what only the library's own sources see,
# such as the third-party library behind an engine facility: its public headers never name it.
function(snowfight_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;EXCLUDE;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    snowfight_folder_sources(ARG_SOURCES "${CMAKE_CURRENT_SOURCE_DIR}")
    foreach(excluded ${ARG_EXCLUDE})
      list(REMOVE_ITEM ARG_SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/${excluded}")
    endforeach()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# snowfight_test(NAME [SOURCES...] DEPS ...) builds one GoogleTest program and registers its cases;
# without SOURCES it takes every .cpp file of its folder.
function(snowfight_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    list(SORT ARG_SOURCES)
  endif()
  if(SNOWFIGHT_SANITIZE)
    list(APPEND ARG_SOURCES "${PROJECT_SOURCE_DIR}/tests/support/SanitizerOptions.cpp")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # A test that hangs fails after ten minutes instead of holding the run for ctest's default of 25;
  # the slowest take seconds alone and a few minutes on a heavily loaded machine.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SNOWFIGHT_QUIET_LOG=1" TIMEOUT 600)
endfunction()
