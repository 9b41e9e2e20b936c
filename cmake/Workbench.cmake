# Helpers shared by every folder's CMakeLists.txt.

# workbench_add_test(NAME SOURCES src... LIBS lib...)
# A GoogleTest executable in build/tests; every test case becomes a ctest test named
# "<NAME>.<Suite>.<Case>" (so that `ctest -R NAME` picks one program's cases) that runs in batch
# mode, headless, with its own config and data folders so that no test touches the user's files. The
# cases of one executable never run at the same time: they share the log files beside it.
function(workbench_add_test name)
  if(NOT WORKBENCH_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WORKBENCH_TEST_BIN})
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    DISCOVERY_TIMEOUT 60
    PROPERTIES RESOURCE_LOCK ${name} TIMEOUT 300)
  # The environment is a list, which the discovery's PROPERTIES would split apart; it is set on
  # the discovered tests instead, by a script ctest runs after the discovery's own.
  # The data folder (backup copies, the default C: drive) is the test's own as well.
  set(environment "WORKBENCH_BATCH=1;QT_QPA_PLATFORM=offscreen;WORKBENCH_CONFIG_DIR=${CMAKE_BINARY_DIR}/test-config/${name};XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data/${name}")
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${script}
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"${environment}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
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
