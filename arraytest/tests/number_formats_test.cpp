// The count and time formats of the list lines.
#include "number_formats.h"

#include <gtest/gtest.h>

namespace arraytest {
namespace {

// Compares both formatters with tables of inputs and exact texts, chosen around the points where
// the output changes shape.
TEST(ArrayTestFormats, CountsGroupDigitsInThrees) {
  // 999 and 1000 lie on either side of the first comma, and -1000 shows that the sign does not
  // count as a digit.
  const std::pair<std::int64_t, const char*> cases[] = {{0, "0"},
                                                        {7, "7"},
                                                        {999, "999"},
                                                        {1000, "1,000"},
                                                        {10000, "10,000"},
                                                        {800000, "800,000"},
                                                        {1234567, "1,234,567"},
                                                        {-1000, "-1,000"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatCount(value), text);
}

TEST(ArrayTestFormats, SecondsHaveTwoIntegerDigitsAndFiveRoundedDecimals) {
  // 9.999999 carries into a second integer digit when rounded, and 123.25 shows that two integer
  // digits are a minimum, not a limit.
  const std::pair<double, const char*> cases[] = {
      {0, "00.00000"},    {0.5, "00.50000"},     {1.234564, "01.23456"}, {1.234566, "01.23457"},
      {12.5, "12.50000"}, {123.25, "123.25000"}, {9.999999, "10.00000"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatSeconds(value), text);
}

}  // namespace
}  // namespace arraytest
