// Fixed-string search in UTF-8 text, exact or by Unicode simple case folding.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "trovex/case_mode.h"
#include "trovex/text_finder.h"

namespace trovex {

// Built once per needle (UTF-8) and reused for every text. Exact search compares bytes. Without
// case, an occurrence may differ from the needle in length (K against the Kelvin sign): the
// finder looks for the last byte of one needle character in all its case forms, a byte that
// tells its case forms apart from most other text, and folds the characters around each
// candidate to compare them with the folded needle.
class Utf8Finder {
 public:
  static constexpr std::size_t npos = std::string_view::npos;

  struct Match {
    std::size_t pos = npos;  // byte offset
    std::size_t length = 0;  // in bytes
  };

  Utf8Finder(std::string_view needle, CaseMode caseMode);

  // The first occurrence that begins at or after from; pos npos when there is none. An empty
  // needle occurs nowhere.
  Match Find(std::string_view text, std::size_t from = 0) const;

 private:
  Match FindFolded(std::string_view text, std::size_t from) const;
  // The occurrence whose anchor character ends with the byte at last, if any.
  Match MatchAround(std::string_view text, std::size_t last) const;

  bool ignoreCase_;
  std::size_t needleSize_;
  TextFinder bytes_;                            // the exact search
  std::vector<char32_t> folded_;                // the needle's characters, folded
  std::size_t anchor_ = 0;                      // index in folded_ of the character looked for
  std::array<unsigned char, 4> anchorBytes_{};  // last bytes of its case forms
  std::size_t anchorByteCount_ = 0;
};

}  // namespace trovex
