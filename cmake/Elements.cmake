# Helpers that keep every folder's CMakeLists to a line or two: one library per source folder,
# one test executable per test folder.

# elements_library(NAME [DIRS folder...] [DEPS target...] [DEFINES NAME=value...]): a static library of
# the *.cpp files in this folder, or in the given subfolders of it.
function(elements_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;DEFINES" ${ARGN})
  if(NOT ARG_DIRS)
    set(ARG_DIRS .)
  endif()
  set(sources)
  set(headers)
  foreach(dir ${ARG_DIRS})
    file(GLOB dir_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    file(GLOB dir_headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.hpp)
    list(APPEND sources ${dir_sources})
    list(APPEND headers ${dir_headers})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${ELEMENTS_ROOT})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_compile_definitions(${name} PRIVATE ${ARG_DEFINES})
  else()
    add_library(${name} INTERFACE ${headers})
    target_include_directories(${name} INTERFACE ${ELEMENTS_ROOT})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# elements_tests(NAME [DEPS target...]): a GoogleTest executable of the *.cpp files in this folder,
# registered with CTest test by test.
function(elements_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(FATAL_ERROR "${name}: no test sources in ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${ELEMENTS_ROOT})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    ELEMENTS_SOURCE_DIR="${ELEMENTS_ROOT}"
    ELEMENTS_TEST_FIXTURES="${ELEMENTS_ROOT}/tests/fixtures")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# elements_subfolders([SKIP name...]): adds every folder below this one that has a CMakeLists.txt, looking
# through folders that have none. A folder holding sources without a CMakeLists.txt stops the configure, so
# that no suite drops out of the build unseen.
function(elements_subfolders)
  cmake_parse_arguments(ARG "" "" "SKIP" ${ARGN})
  _elements_subfolders_of(${CMAKE_CURRENT_SOURCE_DIR} "${ARG_SKIP}")
endfunction()

function(_elements_subfolders_of parent skip)
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${parent}/*)
  list(SORT entries)
  foreach(folder ${entries})
    get_filename_component(name ${folder} NAME)
    if(NOT IS_DIRECTORY ${folder} OR name IN_LIST skip)
      continue()
    endif()
    if(EXISTS ${folder}/CMakeLists.txt)
      add_subdirectory(${folder})
    else()
      file(GLOB sources ${folder}/*.cpp)
      if(sources)
        file(RELATIVE_PATH shown ${ELEMENTS_ROOT} ${folder})
        message(FATAL_ERROR "${shown} holds sources but no CMakeLists.txt: add one, or move the sources")
      endif()
      _elements_subfolders_of(${folder} "${skip}")
    endif()
  endforeach()
endfunction()
