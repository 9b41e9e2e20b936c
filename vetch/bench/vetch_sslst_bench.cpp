// Benchmarks of the string list: appending, walking, storing, restoring and loading a text file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "vetch/sslst.h"

namespace {

// Times the string list's main operations on lists of the same size and text, so the results can
// be compared. FilledList builds the input, and the benchmark that receives the handle must free
// it. Except in the append benchmark, setup and release stay outside the timed loop.
constexpr int kEntries = 100000;
const std::string kText = "    Declare Function SsLstAdd Lib \"x.sll\" (ByVal list As Long)";

vetch::Handle FilledList() {
  const vetch::Handle list = vetch::SsLstNew();
  for (int i = 0; i < kEntries; ++i) vetch::SsLstAdd(list, kText);
  return list;
}

void BM_SsLstAdd(benchmark::State& state) {
  for (auto _ : state) {
    // Each iteration needs a fresh list, so the measured time covers creating and freeing it as
    // well as the appends.
    vetch::Handle list = FilledList();
    list = vetch::SsLstFree(list);
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_SsLstAdd)->Unit(benchmark::kMillisecond);

void BM_SsLstWalkAndGet(benchmark::State& state) {
  vetch::Handle list = FilledList();
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (vetch::Handle at = vetch::SsLstFirst(list); at != 0; at = vetch::SsLstNext(at))
      bytes += vetch::SsLstGet(at).size();
    // Uses the sum, so the compiler cannot drop the walk as dead code.
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
  list = vetch::SsLstFree(list);
}
BENCHMARK(BM_SsLstWalkAndGet)->Unit(benchmark::kMillisecond);

void BM_SsLstStoreRestore(benchmark::State& state) {
  vetch::Handle list = FilledList();
  vetch::Handle copy = vetch::SsLstNew();
  for (auto _ : state) vetch::SsLstRestore(copy, vetch::SsLstStore(list));
  state.SetItemsProcessed(state.iterations() * kEntries);
  copy = vetch::SsLstFree(copy);
  list = vetch::SsLstFree(list);
}
BENCHMARK(BM_SsLstStoreRestore)->Unit(benchmark::kMillisecond);

void BM_SsLstLoadFile(benchmark::State& state) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "vetch_bench_lines.txt").string();
  {
    // Binary mode keeps the written CR LF as it is; text mode on Windows would turn it into CR CR
    // LF. The enclosing scope closes and flushes the file before the first load.
    std::ofstream file(path, std::ios::binary);
    for (int i = 0; i < kEntries; ++i) file << kText << "\r\n";
  }
  vetch::Handle list = vetch::SsLstNew();
  for (auto _ : state) vetch::SsLstLoadFile(list, path);
  state.SetItemsProcessed(state.iterations() * kEntries);
  list = vetch::SsLstFree(list);
  std::filesystem::remove(path);
}
BENCHMARK(BM_SsLstLoadFile)->Unit(benchmark::kMillisecond);

}  // namespace
