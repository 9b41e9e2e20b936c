// trovex-cli's rich-text commands as a user runs them: the real program on real files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "workbench_testing/program_run.h"
#include "workbench_testing/zlib_compress.h"

namespace {

using trovex::testing::TempTree;
using workbench::testing::ProgramRun;
using workbench::testing::RunProgram;

// Runs trovex-cli with the arguments (no shell); standard error is left aside.
ProgramRun RunCli(const std::vector<std::string>& arguments) {
  return RunProgram(TROVEX_CLI_PATH, arguments);
}

// The arguments as one line, for the failure messages.
std::string Joined(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) line += (line.empty() ? "" : " ") + argument;
  return line;
}

class RtfCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_.Write("in.rtf",
                "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\f0 abab Gr\\'f6\\'dfe\\par "
                "{\\pict 0102}ab (ab) \\u8364?}");
    tree_.Write("plain.txt", "no rich text");
  }
  std::string Path(const char* name) const { return tree_.Path(name); }

  TempTree tree_;
};

TEST_F(RtfCommandsTest, PrintsTheShownText) {
  const ProgramRun result = RunCli({"rtf-text", Path("in.rtf")});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out,
            "abab Gr\xC3\xB6\xC3\x9F"
            "e\r\nab (ab) \xE2\x82\xAC");
}

TEST_F(RtfCommandsTest, RoundTripKeepsTextAndPicture) {
  ASSERT_EQ(RunCli({"rtf-roundtrip", Path("in.rtf"), Path("out.rtf")}).exitCode, 0);
  const std::string written = tree_.Read("out.rtf");
  EXPECT_NE(written.find("{\\pict 0102}"), std::string::npos) << written;
  EXPECT_EQ(RunCli({"rtf-text", Path("out.rtf")}).out, RunCli({"rtf-text", Path("in.rtf")}).out);
}

TEST_F(RtfCommandsTest, MarksAsTheViewerDoes) {
  struct Case {
    const char* switches;
    const char* text;
    const char* starts;
  };
  const Case cases[] = {
      {"", "ab", "0\n12\n16\n"},  // "abab": the scan resumes one past the first mark
      {"-w", "ab", "12\n16\n"},   // not "abab", but "ab" after a paragraph end and "(ab)"
      {"-c",
       "GR\xC3\x96\xC3\x9F"
       "E",
       ""},
      {"",
       "gr\xC3\xB6\xC3\x9F"
       "e",
       "5\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments{"rtf-mark"};
    if (*c.switches != '\0') arguments.emplace_back(c.switches);
    arguments.insert(arguments.end(), {Path("in.rtf"), Path("marked.rtf"), c.text});
    const ProgramRun result = RunCli(arguments);
    EXPECT_EQ(result.exitCode, 0) << c.text;
    EXPECT_EQ(result.out, c.starts) << c.switches << " " << c.text;
  }
  // A text Windows-1252 cannot hold is marked on the characters, its case folded by Unicode.
  tree_.Write("ru.rtf", "{\\rtf1 Wir \\u1044?\\u1054?\\u1052?, \\u1076?\\u1086?\\u1084?.}");
  const ProgramRun ru = RunCli({"rtf-mark", "-w", Path("ru.rtf"), Path("ru-marked.rtf"), "Дом"});
  EXPECT_EQ(ru.exitCode, 0) << ru.err;
  EXPECT_EQ(ru.out, "4\n9\n");

  RunCli({"rtf-mark", Path("in.rtf"), Path("marked.rtf"), "ab"});
  const std::string marked = tree_.Read("marked.rtf");
  EXPECT_NE(marked.find("\\red255\\green0\\blue0;"), std::string::npos) << marked;
  EXPECT_NE(marked.find("\\b\\cf1 ab"), std::string::npos) << marked;
}

TEST_F(RtfCommandsTest, RefusesBadUsageAndUnreadableInput) {
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
  };
  const Case cases[] = {
      {{"rtf-text"}, 2},
      {{"rtf-roundtrip", Path("in.rtf")}, 2},
      {{"rtf-mark", "-x", Path("in.rtf"), Path("o.rtf"), "ab"}, 2},
      {{"rtf-mark", Path("in.rtf"), Path("o.rtf"), ""}, 2},
      {{"rtf-text", Path("missing.rtf")}, 1},
      {{"rtf-roundtrip", Path("plain.txt"), Path("o.rtf")}, 1},
      {{"rtf-mark", Path("plain.txt"), Path("o.rtf"), "ab"}, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RunCli(c.arguments).exitCode, c.exitCode) << Joined(c.arguments);
  EXPECT_FALSE(std::filesystem::exists(tree_.Path("o.rtf")));
}

// A document larger than the memory the program may use is refused as any other input it cannot
// handle: a message, exit 1, OUT as it was.
TEST_F(RtfCommandsTest, ADocumentTooLargeForTheMemoryLimitIsRefused) {
#ifdef WORKBENCH_SANITIZED
  GTEST_SKIP() << "an address-space limit cannot hold the sanitizers' own reservations";
#endif
  std::string big = "{\\rtf1\\ansi ";
  for (int i = 0; i < 800'000; ++i) big += "\\par ";
  tree_.Write("big.rtf", big + "}");
  tree_.Write("out.rtf", "old");
  const std::vector<std::vector<std::string>> cases = {
      {"rtf-text", Path("big.rtf")},
      {"rtf-roundtrip", Path("big.rtf"), Path("out.rtf")},
      {"rtf-mark", Path("big.rtf"), Path("out.rtf"), "ab"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    // 20 MB: the program needs less than half of it for a small document, this one several times.
    std::vector<std::string> limited{"--as=20000000", TROVEX_CLI_PATH};
    limited.insert(limited.end(), arguments.begin(), arguments.end());
    const ProgramRun result = RunProgram("/usr/bin/prlimit", limited);
    EXPECT_EQ(result.exitCode, 1) << Joined(arguments);
    EXPECT_EQ(result.err,
              "trovex-cli: " + Path("big.rtf") + ": too large for the memory the program may use\n")
        << Joined(arguments);
    EXPECT_EQ(result.out, "") << Joined(arguments);
    EXPECT_EQ(tree_.Read("out.rtf"), "old") << Joined(arguments);
  }
}

}  // namespace
