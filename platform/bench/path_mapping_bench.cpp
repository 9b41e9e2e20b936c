// What the path mapper and the folder listing cost per file, as a search over a large tree pays it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/drives.h"
#include "platform/files.h"

namespace {

// Times path conversion in both directions and the listing of one large folder against a real tree
// on disk. The first call of Tree() builds the files and points drive C at them; later benchmarks
// in the same process share that tree. Each benchmark makes that call before its loop, so the
// setup stays out of the timings.
constexpr int kFiles = 10000;

// A tree C:\Vetch3\Array\ with kFiles small files, built once and removed at exit.
class BenchTree {
 public:
  BenchTree() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "platform-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X's in pattern itself, so pattern is the path
    // afterwards.
    root_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    std::filesystem::create_directories(root_ + "/Vetch3/Array");
    for (int i = 0; i < kFiles; ++i) {
      std::ofstream(root_ + "/Vetch3/Array/File" + std::to_string(i) + ".inc") << "x";
    }
    ::setenv("WORKBENCH_DRIVES", ("C=" + root_ + ";Z=/").c_str(), 1);
    // Comes after the variable is set, so that the map is read with drive C at the new tree.
    platform::ReloadDriveMap();
  }
  BenchTree(const BenchTree&) = delete;
  BenchTree& operator=(const BenchTree&) = delete;
  ~BenchTree() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  const std::string& root() const { return root_; }

 private:
  std::string root_;
};

const BenchTree& Tree() {
  static const BenchTree tree;
  return tree;
}

void BM_ToHostPath_ExactSpelling(benchmark::State& state) {
  Tree();
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::ToHostPath("C:\\Vetch3\\Array\\File4711.inc"));
  }
}
BENCHMARK(BM_ToHostPath_ExactSpelling);

void BM_ToHostPath_OtherCase(benchmark::State& state) {
  Tree();
  for (auto _ : state) {
    // Names the same file as the exact-spelling benchmark, with only the letter case changed.
    benchmark::DoNotOptimize(platform::ToHostPath("C:\\VETCH3\\ARRAY\\FILE4711.INC"));
  }
}
BENCHMARK(BM_ToHostPath_OtherCase);

void BM_ToWindowsPath(benchmark::State& state) {
  const std::string host = Tree().root() + "/Vetch3/Array/File4711.inc";
  for (auto _ : state) benchmark::DoNotOptimize(platform::ToWindowsPath(host));
}
BENCHMARK(BM_ToWindowsPath);

void BM_ListFolder(benchmark::State& state) {
  Tree();
  std::vector<platform::FolderEntry> entries;
  for (auto _ : state) {
    platform::ListFolder("C:\\Vetch3\\Array", "*.inc", platform::EntryFilter::PlainFiles, entries);
    benchmark::DoNotOptimize(entries.data());
  }
  // Gives a rate per file: 5 iterations count as 50000 items.
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_ListFolder)->Unit(benchmark::kMillisecond);

}  // namespace
