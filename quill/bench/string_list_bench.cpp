// Benchmarks of StringListC's end operations and Reverse at 800,000 values.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "quill/string_list.h"

namespace {

// Times filling, draining from the front and reversing a list, each over the same texts, which are
// built once and kept. Filling and draining need a new list in every iteration, while reversing
// keeps turning one list around. Each benchmark also reports its rate in values per second.
constexpr int kValues = 800000;

// Seven-digit texts, as the array test program uses them.
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> made;
    made.reserve(kValues);
    char digits[16];
    for (int i = 0; i < kValues; ++i) {
      // Starting at 1000000 keeps every text at seven digits, up to "1799999".
      std::snprintf(digits, sizeof digits, "%07d", 1000000 + i);
      made.emplace_back(digits);
    }
    return made;
  }();
  return texts;
}

quill::Ref<quill::StringListI> FilledList() {
  quill::Ref<quill::StringListI> list = quill::CreateStringList();
  for (const std::string& text : Texts()) list->Add(text);
  return list;
}

void BM_StringListAdd(benchmark::State& state) {
  // Builds the shared texts before the loop, so that the first iteration is not charged for them.
  Texts();
  for (auto _ : state) {
    quill::Ref<quill::StringListI> list = quill::CreateStringList();
    for (const std::string& text : Texts()) list->Add(text);
    benchmark::DoNotOptimize(list->Count());
    state.PauseTiming();
    list.Reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_StringListPopFirst(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // The pops below empty the list, so each iteration needs a full one, built with the clock
    // stopped.
    quill::Ref<quill::StringListI> list = FilledList();
    state.ResumeTiming();
    for (int i = 0; i < kValues; ++i) benchmark::DoNotOptimize(list->PopFirst());
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_StringListReverse(benchmark::State& state) {
  quill::Ref<quill::StringListI> list = FilledList();
  for (auto _ : state) {
    list->Reverse();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}

BENCHMARK(BM_StringListAdd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringListPopFirst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringListReverse)->Unit(benchmark::kMillisecond);

}  // namespace
