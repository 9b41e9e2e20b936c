// The error log: line shape, where it goes, its size limit, and failures that are swallowed.
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/fault.h"
#include "platform/process.h"
#include "vetch/log.h"
#include "vetch/sslst.h"
#include "vetch/testing.h"
#include "vetch_fixture.h"

namespace vetch_test {
namespace {

// Provokes error reports, through list calls with a zero handle or by logging directly, and
// compares the log file with what should be in it. Where exact bytes matter the file is read raw;
// elsewhere the fixture's Logged() checks the date and time and cuts them off. The log folder and
// the program path switch outlast a call: the fixture's tear-down sets the folder again, but the
// switch must be turned off by the test that uses it.
std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// caller goes on.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

using VetchLog = VetchTest;

TEST_F(VetchLog, FirstErrorCreatesTheFileWithOneDatedLine) {
  EXPECT_EQ(vetch::SsLstNext(0), 0u);
  const std::string text = ReadBytes(LogPath());
  EXPECT_TRUE(std::regex_match(
      text,
      std::regex(R"((0[1-9]|1[0-2])-[0-3]\d-\d{4}, [0-2]\d:[0-5]\d:[0-5]\d, SsLstNext:155\r\n)")))
      << text;
}

TEST_F(VetchLog, EveryCodeIsWrittenInDecimal) {
  for (const vetch::LibErr code : {vetch::LibErrFolder, vetch::LibErrFile, vetch::LibErrHandle,
                                   vetch::LibErrAlloc, vetch::LibErrItem, vetch::LibErrChain})
    vetch::LibErrLog("Op", code);
  EXPECT_EQ(Logged(), (Messages{"Op:151", "Op:154", "Op:155", "Op:158", "Op:159", "Op:164"}));
}

TEST_F(VetchLog, AppendsOnlyWhileTheFileIsBelowTheLimit) {
  struct Case {
    std::size_t sizeBefore;
    bool appended;
  };
  const std::string longName(500, 'N');
  // The size before the write decides: 15999 still lets a line in, 16000 does not.
  for (const Case& c : {Case{15999, true}, Case{16000, false}, Case{20000, false}}) {
    WriteBytes(LogPath(), std::string(c.sizeBefore, 'x'));
    vetch::LibErrLog(longName, 155);
    const std::string text = ReadBytes(LogPath());
    // 22 is the date and time with their separators (10 + 2 + 8 + 2), 4 is the code with its colon
    // and 2 the line end, so 15999 grows to 16527.
    if (c.appended) {
      // The whole line goes in, however far it takes the file past the limit.
      EXPECT_EQ(text.size(), c.sizeBefore + 22 + longName.size() + 4 + 2);
      EXPECT_EQ(text.substr(text.size() - 10), "NNNN:155\r\n");
    } else {
      EXPECT_EQ(text.size(), c.sizeBefore) << "a file at the limit must receive nothing";
    }
  }
}

TEST_F(VetchLog, AFailingLogLeavesTheOperationItsNeutralResult) {
  vetch::testing::SetLogFolder(Folder() + "missing/deeper/");
  EXPECT_EQ(vetch::SsLstCount(0), 0);
  EXPECT_EQ(vetch::SsLstGet(0), "");

  vetch::testing::SetLogFolder(Folder());
  // The folder is a good one again, so this time the file operations are what fails.
  platform::fault::FailFileOperationsFrom(1);
  EXPECT_EQ(vetch::SsLstFirst(0), 0u);
  platform::fault::ClearFileFaults();
  EXPECT_FALSE(std::filesystem::exists(LogPath()));
}

TEST_F(VetchLog, CanCarryTheProgramPathBeforeTheMessage) {
  vetch::LibErrLogWithProgramPath(true);
  vetch::LibErrLog("SsLstLoadFile", 154);
  vetch::LibErrLogWithProgramPath(false);
  vetch::LibErrLog("SsLstLoadFile", 154);
  EXPECT_EQ(Logged(),
            (Messages{platform::ExecutablePath() + ", SsLstLoadFile:154", "SsLstLoadFile:154"}));
}

TEST_F(VetchLog, GoesBesideTheExecutableNotIntoTheCurrentFolder) {
  vetch::testing::SetLogFolder("");
  EXPECT_EQ(vetch::LibErrLogPath(), platform::ExecutableFolder() + "Vetch.log");
}

TEST_F(VetchLog, LinesFromManyThreadsNeverInterleave) {
  constexpr int kThreads = 6;
  // Each line takes 22 + 11 + 2 = 35 bytes, so 360 lines make 12600 and stay below the limit of
  // 16000. With more than 458 lines the log would refuse some and the count below would fail.
  constexpr int kLines = 60;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) vetch::LibErrLog("Thread" + std::to_string(t), 155);
    });
  for (std::thread& thread : threads) thread.join();
  const Messages messages = Logged();
  ASSERT_EQ(messages.size(), static_cast<std::size_t>(kThreads * kLines));
  for (const std::string& message : messages)
    EXPECT_TRUE(std::regex_match(message, std::regex(R"(Thread\d:155)"))) << message;
}

}  // namespace
}  // namespace vetch_test
