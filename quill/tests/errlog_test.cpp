// The error log: line shape, the 16,000-byte cap, and failures that never reach the caller.
#include "quill/errlog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

#include "platform/process.h"
#include "quill/errlog_folder.h"
#include "test_support.h"

namespace quill::test {
namespace {

class QuillErrLogTest : public LogTest {};

TEST_F(QuillErrLogTest, FirstErrorCreatesTheLogWithOneStampedLine) {
  const platform::LocalTime before = platform::Now();
  ErrLog("StringArrayC:Get:out of bounds");
  const std::string log = LogBytes();
  EXPECT_TRUE(std::regex_match(
      log, std::regex(R"(\d\d-\d\d-\d{4}, \d\d:\d\d:\d\d, StringArrayC:Get:out of bounds\r\n)")))
      << log;
  // Month first, then day and the four-digit year of the local date.
  char date[11];
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", before.month, before.day, before.year);
  EXPECT_EQ(log.substr(0, 10), date);
}

TEST_F(QuillErrLogTest, ClassMessageIsClassOperationAndText) {
  ErrLog("StringListC", "Get", "null cursor");
  ErrLog("second");
  EXPECT_EQ(LoggedMessages(), (std::vector<std::string>{"StringListC:Get:null cursor", "second"}));
}

TEST_F(QuillErrLogTest, CapStopsTheLogOnceItHoldsSixteenThousandBytes) {
  struct Case {
    std::size_t existing;
    bool appended;
  };
  for (const Case c : {Case{15999, true}, Case{16000, false}, Case{16500, false}}) {
    SCOPED_TRACE(c.existing);
    const std::string old(c.existing, 'x');
    logFolder_.Write("QuillErr.log", old);
    ErrLog("first");
    ErrLog("second");
    const std::string log = LogBytes();
    if (c.appended) {
      // The line crossing the cap is written whole; after it nothing more.
      ASSERT_GT(log.size(), 16000u);
      EXPECT_EQ(log.substr(log.size() - 7), "first\r\n");
      EXPECT_EQ(log.size(), c.existing + 22 + 7);
    } else {
      EXPECT_EQ(log, old);
    }
  }
}

TEST_F(QuillErrLogTest, UnwritableLogIsSwallowedButStillCounted) {
  fault::SetErrLogFolder("/nonexistent-quill-folder/");
  const std::uint64_t before = ErrorsReported();
  ErrLog("StringArrayC:FileStore:file err");
  EXPECT_EQ(ErrorsReported(), before + 1);
  EXPECT_EQ(LastErrorReported(), "StringArrayC:FileStore:file err");
}

}  // namespace
}  // namespace quill::test
