# Precompiled headers: the standard library parts nearly every file reads, compiled once per build and
# shared by every target (gcc takes a precompiled header only where the flags match, and every target of
# one build has the same). The test programs' also holds GoogleTest. Project headers stay out: a change
# to one would rebuild the whole tree. So does nlohmann/json: with it in, every file that does not use it
# got slower by more than the files that do gained, and those spend their time generating code.
option(BINGO_PCH "Precompile the standard library and GoogleTest headers" ON)
set(BINGO_PCH_STD
    <algorithm> <array> <chrono> <cmath> <cstdint> <cstdio> <cstdlib> <filesystem> <fstream> <functional>
    <map> <memory> <optional> <set> <sstream> <string> <string_view> <typeindex> <unordered_map> <utility>
    <vector>)
if(BINGO_PCH)
  # gcc 12 drops a precompiled header's diagnostic pragmas, and with them the ones by which the standard
  # library's char_traits turns off these three warnings for its own copies: turned off here instead.
  add_compile_options(-Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  file(WRITE ${CMAKE_BINARY_DIR}/stubs/pch_empty.cpp "// the precompiled headers' own target\n")
  add_library(bingo_pch STATIC ${CMAKE_BINARY_DIR}/stubs/pch_empty.cpp)
  target_precompile_headers(bingo_pch PRIVATE ${BINGO_PCH_STD})
  add_library(bingo_test_pch STATIC ${CMAKE_BINARY_DIR}/stubs/pch_empty.cpp)
  target_precompile_headers(bingo_test_pch PRIVATE ${BINGO_PCH_STD} <gtest/gtest.h>)
  target_link_libraries(bingo_test_pch PRIVATE GTest::gtest)
endif()

# bingo_use_pch(target [TESTS]): compiles the target with the shared precompiled headers, once the folder
# has given it all its libraries. The SDL window's flags define feature macros the shared header was not
# built with, so what links it directly goes without.
function(bingo_use_pch target)
  if(NOT BINGO_PCH)
    return()
  endif()
  cmake_parse_arguments(ARG "TESTS" "" "" ${ARGN})
  set(from bingo_pch)
  if(ARG_TESTS)
    set(from bingo_test_pch)
  endif()
  # A deferred call reads its arguments when it runs: pass them as written now.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL _bingo_apply_pch [[${target}]] [[${from}]])")
endfunction()
function(_bingo_apply_pch target from)
  get_target_property(libs ${target} LINK_LIBRARIES)
  if(NOT "platform_sdl" IN_LIST libs AND NOT "PkgConfig::SDL2" IN_LIST libs)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()

# The checkout's and the build's folders, for the tests and benches that need them: in a header of their
# own rather than on every command line, where they would make each compile differ between checkouts.
set(BINGO_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_paths.h.in ${BINGO_GENERATED_DIR}/build_paths.h @ONLY)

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
  bingo_use_pch(${name})
endfunction()

# bingo_test_folder(dir [UPTO folder] [LIBS lib...]): one GoogleTest program over tests/<dir>/**/*.cpp,
# registered with CTest. With UPTO it links the game only up to that folder (platform: no game at all), so
# that it neither links nor relinks for the folders to its right; without, the whole game and app/.
function(bingo_test_folder dir)
  cmake_parse_arguments(ARG "" "UPTO" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target tests_${dir})
  set(game app_common bingo_runtime)
  set(folders platform ${BINGO_GAME_FOLDERS})
  if(ARG_UPTO)
    list(FIND folders ${ARG_UPTO} last)
    if(last LESS 0)
      message(FATAL_ERROR "bingo_test_folder(${dir}): no game folder ${ARG_UPTO}")
    endif()
    math(EXPR count "${last} + 1")
    list(SUBLIST folders 0 ${count} folders)
    # Every game library by name, rightmost first, so that the platform's implementations come after
    # all the game code that calls them on the link line.
    set(game "")
    foreach(folder IN LISTS folders)
      if(NOT folder STREQUAL "platform")
        list(PREPEND game game_${folder})
      endif()
    endforeach()
    list(APPEND game platform_api platform_headless platform_sqlite platform_curl)
  endif()
  # Every program resets the class-wide values of the folders it links after each test; each folder's
  # reset compiles once for all the programs.
  set(resets "")
  foreach(folder IN LISTS folders)
    set(reset ${CMAKE_SOURCE_DIR}/tests/support/resets/${folder}.cpp)
    if(EXISTS ${reset})
      if(NOT TARGET test_reset_${folder})
        add_library(test_reset_${folder} OBJECT ${reset})
        set(lib game_${folder})
        if(folder STREQUAL "platform")
          set(lib platform_api)
        endif()
        target_link_libraries(test_reset_${folder} PRIVATE ${lib} GTest::gtest)
        target_include_directories(test_reset_${folder} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
        bingo_use_pch(test_reset_${folder} TESTS)
      endif()
      list(APPEND resets test_reset_${folder})
    endif()
  endforeach()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${resets} ${game} GTest::gmock GTest::gtest_main Threads::Threads PkgConfig::HTTPLIB ${ARG_LIBS})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${BINGO_GENERATED_DIR})
  bingo_use_pch(${target} TESTS)
  # A test's name is its suite, case and parameter name, never the parameter's printed bytes (a struct
  # prints its padding, which changes from build to build and breaks reruns and history).
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)
endfunction()
