# Build helpers shared by every module.

set(HL_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)

# Adds each direct subfolder of DIR that has a CMakeLists.txt, in name order.
function(hl_add_subdirectories dir)
  file(GLOB children RELATIVE ${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    # HL_SKIP_MODULES: folder names left out of a local build (a module that
    # someone is in the middle of writing).
    if(child IN_LIST HL_SKIP_MODULES)
      continue()
    endif()
    if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${CMAKE_SOURCE_DIR}/${dir}/${child})
    endif()
  endforeach()
endfunction()

# hl_library(NAME SOURCES ... [DEPS ...]): a static library of our own code.
function(hl_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${HL_WARNINGS})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
endfunction()

# hl_test(NAME SOURCES ... [DEPS ...]): a GoogleTest binary, each case a ctest.
function(hl_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${HL_WARNINGS})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE HL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             HL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # The environment goes through an include file: a list given to
  # gtest_discover_tests(PROPERTIES ENVIRONMENT ...) is split at its semicolons.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_LIST ${name}_TESTS)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}_env.cmake
    "set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0\")\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}_env.cmake)
endfunction()

# hl_bench(NAME SOURCES ... [DEPS ...]): a Google Benchmark binary (not a ctest).
function(hl_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${HL_WARNINGS})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE HL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
