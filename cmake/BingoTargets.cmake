# bingo_library(name [RECURSE] DIRS dir...): a static library over every .cpp of the given folders.
# Globbing keeps new files from needing a CMake edit; CONFIGURE_DEPENDS re-globs on build.
function(bingo_library name)
  cmake_parse_arguments(ARG "RECURSE" "" "DIRS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    if(ARG_RECURSE)
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    else()
      file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    endif()
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # A folder that holds only headers so far still yields a linkable target.
    set(stub ${CMAKE_BINARY_DIR}/stubs/${name}_empty.cpp)
    file(WRITE ${stub} "// no sources yet\n")
    set(sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
endfunction()

# bingo_test_folder(dir): one GoogleTest program over tests/<dir>/**/*.cpp, registered with CTest.
function(bingo_test_folder dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target tests_${dir})
  # Every program resets the game's class-wide values after each test.
  add_executable(${target} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/GameGlobalsReset.cpp)
  target_link_libraries(${target} PRIVATE app_common bingo_runtime GTest::gmock GTest::gtest_main Threads::Threads PkgConfig::HTTPLIB ${ARGN})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${target} PRIVATE
    BINGO_SOURCE_DIR="${CMAKE_SOURCE_DIR}" BINGO_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
