// The cost of the undo journal: replace in all files over a tree, with and without the journal,
// the runs taking turns. Each run swaps FIND and REPLACEMENT, so the tree returns to its start.
// Usage: trovex_undo_bench FOLDER FIND REPLACEMENT RUNS   (XDG_DATA_HOME is where journals go)
#include <platform/drives.h>
#include <platform/undo_journal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "trovex/replace_in_files.h"
#include "trovex/search.h"
#include "trovex/search_request.h"

namespace {

struct Collect : trovex::SearchSink {
  std::vector<std::string> entries;
  void HitFound(std::string_view relativePath, std::size_t) override {
    entries.emplace_back(relativePath);
  }
  void Unreadable(std::string_view, std::error_code) override {}
};

struct Count : trovex::ReplaceSink {
  std::size_t rewritten = 0;
  void FileDone(std::string_view, trovex::FileReplaceOutcome outcome, std::error_code) override {
    rewritten += trovex::FileHoldsReplacement(outcome) ? 1 : 0;
  }
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s FOLDER FIND REPLACEMENT RUNS\n", argv[0]);
    return 2;
  }
  const std::string folder = platform::AsFolderPath(platform::ToWindowsPath(argv[1]));
  std::string texts[2] = {argv[2], argv[3]};
  const int runs = std::atoi(argv[4]);
  std::vector<double> times[2];
  std::uint64_t journalBytes = 0;
  std::size_t files = 0;
  for (int run = 0; run < 2 * runs; ++run) {
    // The same search each time: the files that hold the text of this turn.
    trovex::SearchRequest search;
    search.folder = folder;
    search.text = texts[run % 2];
    search.subfolders = true;
    search.patterns = "*.h";
    Collect found;
    trovex::RunSearch(search, std::stop_token(), found);
    trovex::ReplaceRequest request;
    request.folder = folder;
    request.entries = found.entries;
    request.find = texts[run % 2];
    request.replacement = texts[(run + 1) % 2];
    // Pairs of runs: one with the journal, one without, their order changing every pair.
    request.journal = (run / 2) % 2 == 0 ? run % 2 == 0 : run % 2 == 1;
    Count count;
    const auto start = std::chrono::steady_clock::now();
    trovex::ReplaceInListedFiles(request, std::stop_token(), count);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    times[request.journal ? 1 : 0].push_back(ms);
    files = count.rewritten;
    if (request.journal) {
      std::vector<platform::JournalRun> journals;
      platform::ListJournalRuns(journals);
      if (!journals.empty()) journalBytes = journals.back().bytes;
    }
  }
  std::printf("files %zu\nwithout_ms %.0f\nwith_ms %.0f\njournal_bytes %llu\n", files,
              Median(times[0]), Median(times[1]), static_cast<unsigned long long>(journalBytes));
  return 0;
}
