// The final box text: grouped tag count, duplicates, "done...".
#include <gtest/gtest.h>

#include "count_report.h"

namespace macrocheck {
namespace {

// Checks the message text for counts on both sides of the comma limits, up to the largest 32-bit
// value.
TEST(macrocheck_CountReport, GroupsThousandsOfTheTagCount) {
  const struct {
    std::int32_t tags;
    const char* shown;
  } cases[] = {{0, "0"},        {999, "999"},           {1000, "1,000"},
               {1234, "1,234"}, {1234567, "1,234,567"}, {2147483647, "2,147,483,647"}};
  for (const auto& c : cases) {
    EXPECT_EQ(CountReport(c.tags, 0),
              std::string("Tags = ") + c.shown + "\r\nduplicates = 0\r\ndone...");
  }
  // The duplicates count stays ungrouped: 1234 is shown without a comma.
  EXPECT_EQ(CountReport(3, 1234), "Tags = 3\r\nduplicates = 1234\r\ndone...");
}

}  // namespace
}  // namespace macrocheck
