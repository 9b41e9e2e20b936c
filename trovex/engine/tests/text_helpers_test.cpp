// LastPos, GetField and CountOccurrences.
#include "trovex/text_helpers.h"

#include <gtest/gtest.h>

namespace trovex {
namespace {

TEST(TextHelpersTest, LastPos) {
  // Positions count from 1: in C:\a\b.txt the backslashes are characters 3 and 5. That leaves 0
  // free to mean not found, as in the checks below.
  EXPECT_EQ(LastPos("C:\\a\\b.txt", "\\"), 5);
  EXPECT_EQ(LastPos("aaa", "aa"), 2);  // overlapping occurrences count
  EXPECT_EQ(LastPos("abc", "x"), 0);
  EXPECT_EQ(LastPos("abc", ""), 0);
  EXPECT_EQ(LastPos("abc", "ABC"), 0);  // exact
}

TEST(TextHelpersTest, GetField) {
  struct Case {
    std::string text;
    std::string delimiter;
    int n;
    std::string expected;
  };
  // Fields count from 1. Field 0, a field past the last, an empty delimiter and a text without the
  // delimiter give an empty string, so "abc" has no field 1.
  const Case cases[] = {
      {"a;b;c", ";", 1, "a"}, {"a;b;c", ";", 2, "b"}, {"a;b;c", ";", 3, "c"},
      {"a;b;c", ";", 4, ""},  {"abc", ";", 1, ""},    {"a;b;c", ";", 0, ""},
      {";b", ";", 1, ""},     {"a::b", "::", 2, "b"}, {"a;b", "", 1, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetField(c.text, c.delimiter, c.n), c.expected) << c.text << " #" << c.n;
}

TEST(TextHelpersTest, CountOccurrences) {
  struct Case {
    std::string text;
    std::string find;
    CaseMode caseMode;
    int expected;
  };
  constexpr CaseMode kExact = CaseMode::Exact;
  // Matches do not overlap here, unlike in LastPos: "aaa" holds "aa" once, because the search goes
  // on after the match. An empty needle counts 0.
  const Case cases[] = {
      {"aaaa", "aa", kExact, 2}, {"aaa", "aa", kExact, 1},
      {"AaA", "a", kExact, 1},   {"AaA", "a", CaseMode::IgnoreCase, 3},
      {"", "a", kExact, 0},      {"a", "", kExact, 0},
      {"a", "aa", kExact, 0},    {"*.txt;*.h;*.c", ";", kExact, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CountOccurrences(c.text, c.find, c.caseMode), c.expected)
        << c.text << " / " << c.find;
}

}  // namespace
}  // namespace trovex
