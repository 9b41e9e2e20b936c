# Tests, benchmarks and the fuzz target of StringListC (included by quill/CMakeLists.txt).
workbench_add_test(quill_string_list_tests
  SOURCES
    tests/string_list_cursor_test.cpp
    tests/string_list_ends_test.cpp
    tests/string_list_store_test.cpp
    tests/string_list_text_test.cpp
  LIBS quill)
# Its own folder, so that no other test program's cases write to the same log at the same time.
if(TARGET quill_string_list_tests)
  set_target_properties(quill_string_list_tests PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${WORKBENCH_TEST_BIN}/quill_string_list_tests)
endif()

workbench_add_benchmark(quill_string_list_bench
  SOURCES tests/string_list_bench.cpp
  LIBS quill)

# Restore of arbitrary bytes under libFuzzer: build with clang, run build/bench/<name> -max_total_time=60.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND WORKBENCH_TESTS)
  add_executable(quill_string_list_restore_fuzz tests/string_list_restore_fuzz.cpp)
  target_link_libraries(quill_string_list_restore_fuzz PRIVATE quill)
  target_compile_options(quill_string_list_restore_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_options(quill_string_list_restore_fuzz PRIVATE -fsanitize=fuzzer)
  set_target_properties(quill_string_list_restore_fuzz PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endif()
