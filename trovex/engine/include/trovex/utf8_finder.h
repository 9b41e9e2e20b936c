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
// finder looks for the last byte of one needle character in any of its case forms together with
// a byte of the next one in any of its forms (sixteen places at a time), and folds the
// characters around each such candidate to compare them with the folded needle.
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

  // Whether all it finds is ASCII: the needle is, and no character beyond ASCII folds to one of
  // its letters (as the Kelvin sign does to k). Such a needle is the same bytes in any text
  // ASCII is part of.
  bool AsciiOnly() const { return asciiOnly_; }

  // The bytes a probe takes, at most four.
  struct ByteSet {
    std::array<unsigned char, 4> bytes{};
    std::size_t count = 0;
  };

 private:
  // The next offset at or after from where the probe bytes stand; text.size() when none.
  std::size_t NextCandidate(std::string_view text, std::size_t from) const;
  Match FindFolded(std::string_view text, std::size_t from) const;
  // The occurrence whose anchor character ends with the byte at last, if any.
  Match MatchAround(std::string_view text, std::size_t last) const;

  bool ignoreCase_;
  std::size_t needleSize_;
  TextFinder bytes_;  // the exact search
  bool asciiOnly_;
  std::vector<char32_t> folded_;  // the needle's characters, folded
  std::size_t anchor_ = 0;        // index in folded_ of the character looked for
  ByteSet anchorLast_;            // the last bytes of its case forms; none when too many
  ByteSet next_;  // bytes of the next character's forms; none when the anchor is last
  std::size_t nextDistance_ = 0;  // from the anchor's last byte to the byte of next_
};

}  // namespace trovex
