// StringArrayC: choosing the comparison routine, Sort, Reverse and BinSearch.
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "quill/errlog.h"
#include "quill/error_texts.h"
#include "string_array/string_array_c.h"

namespace quill {
namespace {

std::int32_t Middle(std::int32_t lo, std::int32_t hi) {
  return static_cast<std::int32_t>((static_cast<std::int64_t>(lo) + hi) >> 1);
}

void SwapItems(ArrItem& a, ArrItem& b) {
  const ArrItem t = a;
  a = b;
  b = t;
}

}  // namespace

void StringArrayC::IgnoreCase(std::uint8_t flag) {
  compare_ = flag != 0 ? CompareNoCase : CompareCase;
}

void StringArrayC::SetCompare(CompareRoutine routine) {
  if (routine == nullptr) {
    Log("SetCompare", kNullCallback);
    return;
  }
  compare_ = routine;
}

void StringArrayC::Sort() {
  if (count_ < 2) return;
  const auto compare = [this](const ArrItem& a, const ArrItem& b) {
    return compare_(a.text, a.length, b.text, b.length);
  };
  // Iterative quicksort on the middle element; the stack grows on demand.
  std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
  ranges.emplace_back(0, count_ - 1);
  while (!ranges.empty()) {
    const auto [lo, hi] = ranges.back();
    ranges.pop_back();
    std::int32_t i = lo;
    std::int32_t j = hi;
    // The pivot's record is copied: it stays the partner even after a swap moved it.
    const ArrItem pivot = items_[Middle(lo, hi)];
    while (i <= j) {
      // The bounds only matter for a caller's routine that is not a consistent order; they keep
      // the scans inside the range.
      while (i < hi && compare(items_[i], pivot) < 0) ++i;
      while (j > lo && compare(items_[j], pivot) > 0) --j;
      if (i <= j) {
        SwapItems(items_[i], items_[j]);
        ++i;
        --j;
      }
    }
    if (lo < j) ranges.emplace_back(lo, j);
    if (i < hi) ranges.emplace_back(i, hi);
  }
}

void StringArrayC::Reverse() {
  for (std::int32_t i = 0, j = count_ - 1; j > i; ++i, --j) SwapItems(items_[i], items_[j]);
}

std::int32_t StringArrayC::BinSearch(std::string_view text) {
  const auto length = static_cast<std::int32_t>(
      std::min<std::size_t>(text.size(), std::numeric_limits<std::int32_t>::max()));
  std::int32_t lo = 0;
  std::int32_t hi = count_ - 1;
  while (lo <= hi) {
    const std::int32_t mid = Middle(lo, hi);
    const std::int32_t r = compare_(text.data(), length, items_[mid].text, items_[mid].length);
    if (r > 0) {
      lo = mid + 1;
    } else if (r < 0) {
      hi = mid - 1;
    } else {
      return mid;
    }
  }
  return -1;
}

}  // namespace quill
