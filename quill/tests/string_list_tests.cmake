# Tests, benchmarks and the fuzz target of StringListC (included by quill/CMakeLists.txt).
workbench_add_test(quill_string_list_tests
  SOURCES
    tests/string_list_cursor_test.cpp
    tests/string_list_ends_test.cpp
    tests/string_list_store_test.cpp
    tests/string_list_text_test.cpp
  LIBS quill)

workbench_add_benchmark(quill_string_list_bench SOURCES bench/string_list_bench.cpp LIBS quill)

# Built only with clang, which brings libFuzzer: cmake -DCMAKE_CXX_COMPILER=clang++ ...
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_executable(quill_string_list_restore_fuzzer fuzz/string_list_restore_fuzzer.cpp)
  target_compile_options(quill_string_list_restore_fuzzer PRIVATE
    -fsanitize=fuzzer,address,undefined)
  target_link_options(quill_string_list_restore_fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(quill_string_list_restore_fuzzer PRIVATE quill)
endif()
