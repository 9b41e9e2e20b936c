// Fixed-string search in 8-bit text, exact or without regard to case through the code page.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "trovex/case_mode.h"

namespace trovex {

// Built once per needle and reused for every text: it picks the two needle bytes that are rarest
// in source text and skips ahead through a text by looking only for those (in both of their cases
// when case is ignored) before comparing the whole needle. A rarest byte with one form only is
// jumped to with memchr for as long as it stays rare in the text.
class TextFinder {
 public:
  static constexpr std::size_t npos = std::string_view::npos;

  TextFinder(std::string_view needle, CaseMode caseMode);

  // The 0-based start of the first occurrence that begins at or after from; npos when there is
  // none. An empty needle occurs nowhere.
  std::size_t Find(std::string_view text, std::size_t from = 0) const;

  std::size_t NeedleLength() const { return needle_.size(); }

 private:
  // A needle position and the (at most two) bytes that compare equal to the needle byte there.
  struct Probe {
    std::size_t offset = 0;
    unsigned char first = 0;
    unsigned char second = 0;
  };

  bool ProbesMatch(const char* start) const;
  bool MatchesAt(const char* start) const;
  std::size_t FindWithProbes(std::string_view text, std::size_t from) const;
#if defined(__x86_64__)
  // The first occurrence from start on in whole 32-byte blocks, else npos with start moved to
  // where the blocks end.
  std::size_t ProbeBlocksAvx2(std::string_view text, std::size_t& start) const;
#endif
  std::size_t FindByRareByte(std::string_view text, std::size_t from) const;

  std::string needle_;
  std::string lowered_;  // the needle in lower case, used when case is ignored
  bool ignoreCase_;
  bool probesUsable_ = false;  // false when a probe byte has more than two case forms
  Probe rare_;
  Probe other_;
};

}  // namespace trovex
