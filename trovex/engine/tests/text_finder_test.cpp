// TextFinder: exact and case-ignoring search, across the skip-ahead blocks and the tail.
#include "trovex/text_finder.h"

#include <gtest/gtest.h>
#include <platform/codepage.h>

#include <random>
#include <string>

namespace trovex {
namespace {

constexpr auto npos = TextFinder::npos;

struct FindCase {
  std::string text;
  std::string needle;
  bool ignoreCase;
  std::size_t from;
  std::size_t expected;
};

TEST(TextFinderTest, FindsTheFirstOccurrenceFromAStart) {
  const std::string longText = std::string(100, 'x') + "Needle" + std::string(40, 'y');
  const FindCase cases[] = {
      {"abcabc", "abc", false, 0, 0},
      {"abcabc", "abc", false, 1, 3},
      {"abcabc", "ABC", false, 0, npos},  // exact comparison keeps case
      {"xxABCx", "abc", true, 0, 2},
      {"Gr\xD6\xDF"
       "e",
       "gr\xF6\xDF"
       "e",
       true, 0, 0},  // umlauts match their other case
      {"\x8A"
       "ka",
       "\x9A"
       "KA",
       true, 0, 0},                        // S with caron, 0x8A and 0x9A
      {"\xD7", "\xF7", true, 0, npos},     // multiplication and division sign are no pair
      {longText, "needle", true, 0, 100},  // found by the block scan
      {longText, "needle", false, 0, npos},
      {longText, "Needle", false, 101, npos},
      {std::string(31, 'a') + "ab", "ab", false, 0, 31},  // in the tail after the blocks
      {"abc", "abcd", false, 0, npos},                    // needle longer than text
      {"abc", "c", false, 3, npos},                       // start at the end
      {"abc", "c", false, 7, npos},                       // start beyond the end
      {"abc", "", false, 0, npos},                        // an empty needle occurs nowhere
      {std::string("a\0b", 3), std::string("\0b", 2), false, 0, 1},  // zero bytes are text
  };
  for (const FindCase& c : cases) {
    const TextFinder finder(c.needle, c.ignoreCase ? CaseMode::IgnoreCase : CaseMode::Exact);
    EXPECT_EQ(finder.Find(c.text, c.from), c.expected)
        << "needle \"" << c.needle << "\" in \"" << c.text << "\" from " << c.from;
  }
}

TEST(TextFinderTest, FindsTheOccurrenceWhereverItStandsAmongNearMisses) {
  // Every start of "zq" in a run of "z": each "z" is a candidate, so the scan changes its way of
  // skipping somewhere in the run, and no place may fall between two ways.
  for (const bool ignoreCase : {false, true}) {
    const TextFinder finder("zq", ignoreCase ? CaseMode::IgnoreCase : CaseMode::Exact);
    for (std::size_t place = 0; place + 2 <= 300; ++place) {
      std::string text(300, 'z');
      text[place + 1] = 'q';
      ASSERT_EQ(finder.Find(text), place)
          << "at " << place << (ignoreCase ? ", ignoring case" : "");
    }
  }
}

// A straightforward search to hold the skip-ahead one against.
std::size_t NaiveFind(const std::string& text, const std::string& needle, bool ignoreCase,
                      std::size_t from) {
  for (std::size_t start = from; start + needle.size() <= text.size(); ++start) {
    bool same = true;
    for (std::size_t i = 0; i < needle.size() && same; ++i) {
      same = ignoreCase ? platform::SameLetterAnsi(static_cast<unsigned char>(text[start + i]),
                                                   static_cast<unsigned char>(needle[i]))
                        : text[start + i] == needle[i];
    }
    if (same) return start;
  }
  return npos;
}

TEST(TextFinderTest, AgreesWithANaiveSearchOnRandomTexts) {
  // A small alphabet with both cases and umlauts makes near misses and overlaps common.
  const std::string alphabet = "aAbB \xE4\xC4\xDF.";
  std::mt19937 random(7);
  auto randomText = [&](std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    return text;
  };
  for (int round = 0; round < 3000; ++round) {
    // Mostly short texts; every tenth long enough for the scan to change its way of skipping.
    const std::string text = randomText(round % 10 == 0 ? 500 + random() % 500 : random() % 90);
    const std::string needle = randomText(1 + random() % 4);
    const bool ignoreCase = round % 2 == 0;
    const std::size_t from = random() % 8;
    const TextFinder finder(needle, ignoreCase ? CaseMode::IgnoreCase : CaseMode::Exact);
    ASSERT_EQ(finder.Find(text, from), NaiveFind(text, needle, ignoreCase, from))
        << "needle \"" << needle << "\" in \"" << text << "\" from " << from;
  }
}

}  // namespace
}  // namespace trovex
