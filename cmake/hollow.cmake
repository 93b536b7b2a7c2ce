# Build helpers shared by every module.

# The one warning list of our own code. tools/portability/check.sh compiles
# with the flags CMake gives each file, so it uses this list too.
set(HL_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(HL_WERROR)
  list(APPEND HL_WARNINGS -Werror)
  # GCC 12 misreports -Wrestrict inside libstdc++'s own string code once it is
  # inlined at -O2/-O3 ("literal" + std::string, string::insert at 0; GCC bug
  # 105329, fixed in GCC 13). The warning stays visible, it just does not stop
  # the build; a real overlapping copy is still caught by the sanitizer build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND HL_WARNINGS -Wno-error=restrict)
  endif()
endif()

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

# Include scopes (docs/architecture.md, "Include scopes"). Every header is
# named from the source root ("engine/physics/physics.h"), but no target sees
# the source root itself. For each module folder the configure step makes two
# include roots in the build folder:
#   include/<folder>/          links to the folder's public headers (every .h
#                              outside an internal/ folder); exported to every
#                              target that links one of the folder's libraries
#   include-private/<folder>/  a link to the whole folder, internal/ included;
#                              seen only by the folder's own targets
# So a header reaches a target only through a library it links, and an include
# of another module's internal/ header is "No such file" at compile time.
# Adding a header needs no edit: the header glob re-runs the configure step.
function(hl_include_roots dir out_public out_private)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
  string(REPLACE "/" "_" key "${rel}")
  set(public ${CMAKE_BINARY_DIR}/include/${key})
  set(private ${CMAKE_BINARY_DIR}/include-private/${key})
  get_property(done GLOBAL PROPERTY HL_INCLUDE_ROOTS_${key})
  if(NOT done)
    set_property(GLOBAL PROPERTY HL_INCLUDE_ROOTS_${key} TRUE)
    file(REMOVE_RECURSE ${public} ${private})
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*.h)
    foreach(h ${headers})
      if(NOT h MATCHES "(^|/)internal/")
        get_filename_component(parent ${public}/${rel}/${h} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${dir}/${h} ${public}/${rel}/${h} SYMBOLIC)
      endif()
    endforeach()
    file(MAKE_DIRECTORY ${public})
    get_filename_component(parent ${private}/${rel} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${dir} ${private}/${rel} SYMBOLIC)
  endif()
  set(${out_public} ${public} PARENT_SCOPE)
  set(${out_private} ${private} PARENT_SCOPE)
endfunction()

# The include roots and warnings of a target of our own whose sources live in
# the current folder: it sees the whole folder; with EXPORT it hands the
# folder's public headers on to whoever links it.
function(hl_scope name)
  cmake_parse_arguments(A "EXPORT" "" "" ${ARGN})
  hl_include_roots(${CMAKE_CURRENT_SOURCE_DIR} public private)
  target_include_directories(${name} PRIVATE ${private})
  if(A_EXPORT)
    target_include_directories(${name} PUBLIC ${public})
  else()
    target_include_directories(${name} PRIVATE ${public})
  endif()
  set_target_properties(${name} PROPERTIES HL_PRIVATE_INCLUDE ${private})
  target_compile_options(${name} PRIVATE ${HL_WARNINGS})
endfunction()

# Gives target NAME the private include roots of the given libraries of ours
# (a white-box test reading a module's internal/ headers).
function(hl_see_internals name)
  foreach(lib ${ARGN})
    get_target_property(private ${lib} HL_PRIVATE_INCLUDE)
    if(NOT private)
      message(FATAL_ERROR "${name}: INTERNALS ${lib} is not a library of ours")
    endif()
    target_include_directories(${name} PRIVATE ${private})
  endforeach()
endfunction()

# hl_library(NAME SOURCES ... [DEPS ...]): a static library of our own code,
# one module folder's (a folder may hold more than one).
function(hl_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  hl_scope(${name} EXPORT)
  target_link_libraries(${name} PUBLIC ${A_DEPS})
endfunction()

# hl_executable(NAME SOURCES ... [DEPS ...]): a program of ours.
function(hl_executable name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  hl_scope(${name})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()

# What tests and benchmarks share: the warnings, the tests/ folder as an
# include root ("tests/engine/store/test_folder.h") and the roots of the
# libraries they link; INTERNALS also opens those libraries' internal/ headers,
# INCLUDES adds folders of test helpers to include by their bare names.
function(hl_test_scope name)
  cmake_parse_arguments(A "" "" "INTERNALS;INCLUDES" ${ARGN})
  hl_include_roots(${CMAKE_SOURCE_DIR}/tests public private)
  target_include_directories(${name} PRIVATE ${private} ${A_INCLUDES})
  target_compile_options(${name} PRIVATE ${HL_WARNINGS})
  target_compile_definitions(${name} PRIVATE HL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             HL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  hl_see_internals(${name} ${A_INTERNALS})
endfunction()

# hl_test(NAME SOURCES ... [DEPS ...] [INTERNALS lib...] [INCLUDES dir...]): a
# GoogleTest binary, each case a ctest. Without HL_UNIT_TESTS there is no such
# target, so a test's settings all go through these arguments.
function(hl_test name)
  if(NOT HL_UNIT_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;INTERNALS;INCLUDES" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  hl_test_scope(${name} INTERNALS ${A_INTERNALS} INCLUDES ${A_INCLUDES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest_main GTest::gmock)
  # The environment goes through an include file: a list given to
  # gtest_discover_tests(PROPERTIES ENVIRONMENT ...) is split at its semicolons.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_LIST ${name}_TESTS)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}_env.cmake
    "set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0\")\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}_env.cmake)
endfunction()

# hl_bench(NAME SOURCES ... [DEPS ...] [INTERNALS lib...] [INCLUDES dir...]
# [RUNS target...]): a Google Benchmark binary (not a ctest). Each program named
# by RUNS is built first and its path passed in as HL_RUNS_<TARGET>
# ("HL_RUNS_HOLLOW"). Without HL_BENCHMARKS there is no such target, so a
# benchmark's settings all go through these arguments.
function(hl_bench name)
  if(NOT HL_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;INTERNALS;INCLUDES;RUNS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  hl_test_scope(${name} INTERNALS ${A_INTERNALS} INCLUDES ${A_INCLUDES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark)
  foreach(program ${A_RUNS})
    string(TOUPPER ${program} upper)
    target_compile_definitions(${name} PRIVATE HL_RUNS_${upper}="$<TARGET_FILE:${program}>")
    add_dependencies(${name} ${program})
  endforeach()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
