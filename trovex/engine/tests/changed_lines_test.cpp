// FindChangedLines: the stretches a preview of a replacement shows.
#include "trovex/changed_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trovex {
namespace {

// Runs FindChangedLines on pairs of texts and compares the stretches it returns with literal
// expectations. Changes turns the result into Stretch values, which own their strings, so a table
// row can spell its expected stretches as nested braces. The comparison operator then lets
// EXPECT_EQ compare whole vectors of them.
struct Stretch {
  std::size_t oldFirst, newFirst;
  // The lines come without their line ends. The two lists may differ in length, and after is empty
  // when the whole text was removed.
  std::vector<std::string> before, after;
};

std::vector<Stretch> Changes(std::string_view before, std::string_view after) {
  std::vector<Stretch> stretches;
  for (const ChangedLines& found : FindChangedLines(before, after)) {
    stretches.push_back({found.oldFirst, found.newFirst,
                         std::vector<std::string>(found.before.begin(), found.before.end()),
                         std::vector<std::string>(found.after.begin(), found.after.end())});
  }
  return stretches;
}

// Comparing two vectors finds this operator through the namespace of Stretch, so it has to stay in
// the same one.
bool operator==(const Stretch& a, const Stretch& b) {
  return a.oldFirst == b.oldFirst && a.newFirst == b.newFirst && a.before == b.before &&
         a.after == b.after;
}

TEST(FindChangedLines, PairsTheLinesAReplacementChanged) {
  struct Case {
    const char* name;
    std::string before, after;
    std::vector<Stretch> expected;
  };
  const Case cases[] = {
      {"nothing changed", "a\r\nb\r\n", "a\r\nb\r\n", {}},
      {"one line", "a\r\nx OLD\r\nb\r\n", "a\r\nx NEW\r\nb\r\n", {{2, 2, {"x OLD"}, {"x NEW"}}}},
      {"adjacent lines form one stretch",
       "OLD 1\r\nOLD 2\r\nc\r\n",
       "NEW 1\r\nNEW 2\r\nc\r\n",
       {{1, 1, {"OLD 1", "OLD 2"}, {"NEW 1", "NEW 2"}}}},
      {"separate lines, separate stretches",
       "OLD\r\nb\r\nOLD\r\n",
       "NEW\r\nb\r\nNEW\r\n",
       {{1, 1, {"OLD"}, {"NEW"}}, {3, 3, {"OLD"}, {"NEW"}}}},
      {"a replacement with a line break",
       "a\r\nx OLD y\r\nb\r\nOLD\r\n",
       "a\r\nx N1\r\nN2 y\r\nb\r\nN1\r\nN2\r\n",
       {{2, 2, {"x OLD y"}, {"x N1", "N2 y"}}, {4, 5, {"OLD"}, {"N1", "N2"}}}},
      {"a text over two lines replaced by one",
       "a\r\nOLD1\r\nOLD2 z\r\nb\r\n",
       "a\r\nN z\r\nb\r\n",
       {{2, 2, {"OLD1", "OLD2 z"}, {"N z"}}}},
      {"a last line without a line end, LF line ends",
       "a\nOLD",
       "a\nNEW",
       {{2, 2, {"OLD"}, {"NEW"}}}},
      {"a replacement that empties the text", "OLD", "", {{1, 1, {"OLD"}, {}}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Changes(c.before, c.after), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace trovex
