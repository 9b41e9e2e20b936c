// ReplaceText on a large text with many occurrences: shorter, equal and longer replacements.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "trovex/replace_text.h"
#include "trovex/text_finder.h"

namespace {

// About 8 MB of source-like lines, each holding the word "Buffer" twice in different cases.
const std::string& LargeText() {
  // Built once, on the first call, and shared by later ones; the first call comes before a timed
  // loop, so building is not measured.
  static const std::string text = [] {
    std::string lines;
    // The size is checked before each append, so the text ends on a whole line, just past
    // 8,388,608 bytes.
    while (lines.size() < (8u << 20))
      lines += "  result = ReadBuffer(buffer, length);  // fills the buffer\r\n";
    return lines;
  }();
  return text;
}

void BM_ReplaceText(benchmark::State& state, std::string replacement) {
  const std::string& text = LargeText();
  for (auto _ : state) {
    // Building and freeing the result are both timed, as it lives for one iteration.
    std::string result =
        trovex::ReplaceText(text, "buffer", replacement, trovex::CaseMode::IgnoreCase);
    benchmark::DoNotOptimize(result);
  }
  // Counts input bytes, not result bytes, so rates compare across replacement lengths.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_FirstOccurrenceNearTheEnd(benchmark::State& state, bool ignoreCase) {
  // The repeated line never holds "needle", so each search crosses the whole text before matching
  // at size() - 6.
  const std::string text = LargeText() + "needle";
  // Made outside the loop: only Find is timed.
  const trovex::TextFinder finder(
      "needle", ignoreCase ? trovex::CaseMode::IgnoreCase : trovex::CaseMode::Exact);
  for (auto _ : state) benchmark::DoNotOptimize(finder.Find(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace

// Each six-byte match shrinks by three bytes here; "InputBuffer" below adds five.
BENCHMARK_CAPTURE(BM_ReplaceText, shorter, std::string("buf"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReplaceText, equal, std::string("BUFFER"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReplaceText, longer, std::string("InputBuffer"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstOccurrenceNearTheEnd, exact, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstOccurrenceNearTheEnd, ignoring_case, true)->Unit(benchmark::kMillisecond);
