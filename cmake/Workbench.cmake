# Helpers shared by every folder's CMakeLists.txt.

# workbench_add_test(NAME [WINDOWS] SOURCES src... LIBS lib...)
# A GoogleTest executable in build/tests; every test case becomes a ctest test named
# "<NAME>.<Suite>.<Case>" (so that `ctest -R NAME` picks one program's cases). The program's main
# sets up batch mode, headless windows and config and data folders of its own (UseTestEnvironment),
# so it runs the same started by hand as under ctest. The cases of one executable never run at the
# same time: they share the log files beside it. WINDOWS: the program shows windows; its main makes
# the one Qt application its tests share.
function(workbench_add_test name)
  if(NOT WORKBENCH_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "WINDOWS" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_WINDOWS)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest workbench_window_test_main)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest workbench_test_main)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WORKBENCH_TEST_BIN})
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    DISCOVERY_TIMEOUT 60
    PROPERTIES RESOURCE_LOCK ${name} TIMEOUT 300)
endfunction()

# workbench_add_fuzzer(NAME SOURCES src... LIBS lib... [INCLUDES dir...] CORPUS dir...
#                      [MAX_LEN bytes])
# A fuzz target (sources defining LLVMFuzzerTestOneInput, which aborts on a wrong result) and its
# committed corpus folders. Every build makes NAME_replay, run by the test "NAME.replay" over each
# file of the corpus (subfolders included), so what the corpus holds is checked with any
# compiler. With WORKBENCH_FUZZ (clang) NAME is also a libFuzzer program in build/fuzz, listed in
# build/fuzz/targets.txt with its input size bound (MAX_LEN, default 4096) and corpus for
# scripts/fuzz.sh.
function(workbench_add_fuzzer name)
  if(NOT WORKBENCH_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "MAX_LEN" "SOURCES;LIBS;INCLUDES;CORPUS" ${ARGN})
  if(NOT ARG_MAX_LEN)
    set(ARG_MAX_LEN 4096)
  endif()
  set(corpus "")
  foreach(folder IN LISTS ARG_CORPUS)
    get_filename_component(folder ${folder} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND corpus ${folder})
  endforeach()
  add_executable(${name}_replay ${ARG_SOURCES})
  target_include_directories(${name}_replay PRIVATE ${ARG_INCLUDES})
  target_link_libraries(${name}_replay PRIVATE ${ARG_LIBS} workbench_fuzz_input workbench_fuzz_replay)
  set_target_properties(${name}_replay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WORKBENCH_TEST_BIN})
  add_test(NAME ${name}.replay COMMAND ${name}_replay ${corpus})
  set_tests_properties(${name}.replay PROPERTIES TIMEOUT 300)
  if(WORKBENCH_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${ARG_INCLUDES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} workbench_fuzz_input)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    list(JOIN corpus " " folders)
    file(APPEND ${CMAKE_BINARY_DIR}/fuzz/targets.txt "${name} ${ARG_MAX_LEN} ${folders}\n")
  endif()
endfunction()

# workbench_add_benchmark(NAME SOURCES src... LIBS lib...)
function(workbench_add_benchmark name)
  if(NOT WORKBENCH_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
