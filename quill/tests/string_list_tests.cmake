# Tests, benchmarks and the fuzz target of StringListC (included by quill/CMakeLists.txt).
workbench_add_test(quill_string_list_tests
  SOURCES
    tests/string_list_cursor_test.cpp
    tests/string_list_ends_test.cpp
    tests/string_list_store_test.cpp
    tests/string_list_text_test.cpp
  LIBS quill workbench_testing)

workbench_add_benchmark(quill_string_list_bench SOURCES bench/string_list_bench.cpp LIBS quill)

workbench_add_fuzzer(quill_string_list_restore_fuzzer
  SOURCES fuzz/string_list_restore_fuzzer.cpp LIBS quill CORPUS fuzz/corpus/string_list_restore)
