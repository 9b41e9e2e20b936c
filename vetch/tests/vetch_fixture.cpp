// The temporary folder, log redirection and leak check shared by the library's tests.
#include "vetch_fixture.h"

#include <fstream>
#include <regex>
#include <sstream>

#include "platform/fault.h"
#include "vetch/log.h"
#include "vetch/testing.h"

namespace vetch_test {

// Brackets a test with two counts of live blocks, which must agree once any faults still set are
// cleared. Log output goes to the test's own folder, where it is read back and split into messages
// without their date and time.
void VetchTest::SetUp() {
  folder_ = tree_.Root() + "/";
  vetch::testing::SetLogFolder(folder_);
  blocksBefore_ = vetch::testing::LiveBlocks();
}

void VetchTest::TearDown() {
  vetch::testing::ClearAllocationFaults();
  platform::fault::ClearFileFaults();
  EXPECT_EQ(vetch::testing::LiveBlocks(), blocksBefore_) << "blocks were not released";
  vetch::testing::SetLogFolder("");
}

std::string VetchTest::LogPath() const {
  return folder_ + std::string(vetch::kLogFileName);
}

Messages VetchTest::Logged() const {
  std::ifstream file(LogPath(), std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  static const std::regex line(R"((\d\d-\d\d-\d{4}, \d\d:\d\d:\d\d, )([^\r\n]*)\r\n)");
  Messages messages;
  std::string text = content.str();
  std::smatch match;
  // Each match must start where the last one ended, so a malformed line stops the loop and stays
  // in text for the check below.
  while (std::regex_search(text, match, line, std::regex_constants::match_continuous)) {
    messages.push_back(match[2]);
    text = match.suffix();
  }
  EXPECT_EQ(text, "") << "log text that is not a complete line";
  return messages;
}

}  // namespace vetch_test
