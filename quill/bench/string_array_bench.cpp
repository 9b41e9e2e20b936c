// StringArrayC bulk operations at the sizes arraytest runs, and Insert at index 0 against the
// memmove of the same records, which is the floor any one-record-at-a-time insert must pay.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "quill/arr_item.h"
#include "quill/errlog_folder.h"
#include "quill/string_array.h"

namespace {

// Times one array operation per benchmark over a table of texts built once and shared by the whole
// run. Adding, sorting and inserting use a new array in each iteration and release it with the
// clock stopped; the other array benchmarks reuse one made before the loop. The last two run at
// the same three sizes, so their times compare directly.
constexpr int kBulk = 800000;

const std::vector<std::string>& SevenDigitValues() {
  static const std::vector<std::string> values = [] {
    std::vector<std::string> v(kBulk);
    char text[8];
    for (int i = 0; i < kBulk; ++i) {
      // Seven digits and the zero byte fill text exactly. The zero padding makes byte order equal
      // numeric order ("0000009" before "0000010"), so an array filled in ascending order is
      // already sorted for BinSearch.
      std::snprintf(text, sizeof text, "%07d", i);
      v[std::size_t(i)] = text;
    }
    return v;
  }();
  return values;
}

quill::Ref<quill::StringArrayI> FilledArray(bool descending) {
  quill::Ref<quill::StringArrayI> array = quill::CreateStringArray();
  const auto& values = SevenDigitValues();
  for (int i = 0; i < kBulk; ++i) array->Add(values[std::size_t(descending ? kBulk - 1 - i : i)]);
  return array;
}

void BM_Add(benchmark::State& state) {
  const auto& values = SevenDigitValues();
  for (auto _ : state) {
    quill::Ref<quill::StringArrayI> array = quill::CreateStringArray();
    for (const std::string& value : values) array->Add(value);
    benchmark::DoNotOptimize(array->Count());
    state.PauseTiming();
    // Drops the only reference while the clock is stopped; left to the end of the scope, the
    // destruction would be timed.
    array.Reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Add)->Unit(benchmark::kMillisecond);

void BM_Set(benchmark::State& state) {
  const auto& values = SevenDigitValues();
  quill::Ref<quill::StringArrayI> array = FilledArray(true);
  for (auto _ : state) {
    for (int i = 0; i < kBulk; ++i) array->Set(i, values[std::size_t(i)]);
  }
}
BENCHMARK(BM_Set)->Unit(benchmark::kMillisecond);

void BM_Get(benchmark::State& state) {
  const auto& values = SevenDigitValues();
  quill::Ref<quill::StringArrayI> array = FilledArray(false);
  for (auto _ : state) {
    int mismatches = 0;
    for (int i = 0; i < kBulk; ++i) mismatches += array->Get(i) != values[std::size_t(i)];
    benchmark::DoNotOptimize(mismatches);
  }
}
BENCHMARK(BM_Get)->Unit(benchmark::kMillisecond);

void BM_Reverse(benchmark::State& state) {
  quill::Ref<quill::StringArrayI> array = FilledArray(false);
  for (auto _ : state) array->Reverse();
}
BENCHMARK(BM_Reverse)->Unit(benchmark::kMillisecond);

void BM_SortDescending(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // Refilled for each iteration, because a second Sort of the same array would time sorted
    // input.
    quill::Ref<quill::StringArrayI> array = FilledArray(true);
    state.ResumeTiming();
    array->Sort();
    state.PauseTiming();
    array.Reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SortDescending)->Unit(benchmark::kMillisecond);

void BM_BinSearchEvery(benchmark::State& state) {
  const auto& values = SevenDigitValues();
  quill::Ref<quill::StringArrayI> array = FilledArray(false);
  for (auto _ : state) {
    int misses = 0;
    // The values are distinct and ascending, so "0000042" stands only at index 42 and a correct
    // search returns i.
    for (int i = 0; i < kBulk; ++i) misses += array->BinSearch(values[std::size_t(i)]) != i;
    benchmark::DoNotOptimize(misses);
  }
}
BENCHMARK(BM_BinSearchEvery)->Unit(benchmark::kMillisecond);

void BM_Store(benchmark::State& state) {
  quill::Ref<quill::StringArrayI> array = FilledArray(false);
  // Each stored form takes 4 + 800,000 * (4 + 7) = 8,800,004 bytes.
  for (auto _ : state) benchmark::DoNotOptimize(array->Store());
}
BENCHMARK(BM_Store)->Unit(benchmark::kMillisecond);

void BM_Restore(benchmark::State& state) {
  const std::string stored = FilledArray(false)->Store();
  quill::Ref<quill::StringArrayI> array = quill::CreateStringArray();
  for (auto _ : state) {
    array->Restore(stored);
    benchmark::DoNotOptimize(array->Count());
  }
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond);

// arraytest's step 3 at n: one empty element, then n - 1 inserts at index 0.
void BM_InsertAtZero(benchmark::State& state) {
  const auto& values = SevenDigitValues();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    quill::Ref<quill::StringArrayI> array = quill::CreateStringArray();
    // Insert refuses an empty array, so one element must exist first; at n = 50000 the 49,999
    // inserts then make 50,000 elements.
    array->Add("");
    for (int i = 0; i + 1 < n; ++i) array->Insert(0, values[std::size_t(i)]);
    benchmark::DoNotOptimize(array->Count());
    state.PauseTiming();
    array.Reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InsertAtZero)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The floor: the same record moves into a table allocated once, nothing else.
void BM_MemmoveFloor(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<quill::ArrItem> table(static_cast<std::size_t>(n));
  for (auto _ : state) {
    for (int i = 1; i < n; ++i) {
      // Shifts the i records in use up by one; the last lands at index i, still below n. At n =
      // 50000 this moves 1,249,975,000 records, about 15 GB, per iteration, and doubling n roughly
      // quadruples it.
      std::memmove(table.data() + 1, table.data(), std::size_t(i) * sizeof(quill::ArrItem));
      // The null text beside length 7 is never read, since no Item helper touches this table.
      table[0] = quill::ArrItem{7, nullptr};
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemmoveFloor)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
