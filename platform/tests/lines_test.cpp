// Splitting and joining text lines, and reading and writing them as files.
#include "platform/lines.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "workbench_testing/test_tree.h"

namespace platform {
namespace {

using Lines = std::vector<std::string>;

TEST(SplitTextLines, Cases) {
  struct Case {
    std::string text;
    Lines lines;
  };
  const Case cases[] = {
      {"", {}},                    // no text, no lines
      {"one", {"one"}},            // last line without end counts
      {"a\r\nb\r\n", {"a", "b"}},  //
      {"a\rb\r", {"a", "b"}},      // CR alone ends a line
      {"a\nb", {"a\nb"}},          // a lone LF stays in the line
      {"a\n\r\nb", {"a\n", "b"}},  //
      {"a\r\n\nb", {"a", "\nb"}},  // only the LF right after CR belongs to the end
      {"a\r\r\n", {"a", ""}},      //
      {"\r\n", {""}},              //
      {"a\r\n\r\n", {"a", ""}},    //
      {"a\r\nb\x1a"
       "c\r\nd",
       {"a", "b"}},  // byte 26 ends the text
      {"\x1a"
       "a\r\n",
       {}},  //
      {std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitTextLines(c.text), c.lines) << ::testing::PrintToString(c.text);
  }
}

TEST(JoinTextLines, EveryLineEndsInCrLf) {
  EXPECT_EQ(JoinTextLines({}), "");
  EXPECT_EQ(JoinTextLines({""}), "\r\n");
  EXPECT_EQ(JoinTextLines({"a", "b"}), "a\r\nb\r\n");
}

TEST(ReplaceTextLines, KeepsEveryByteThatIsNoLine_s) {
  struct Case {
    std::string text;
    Lines lines;
    std::string result;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", {"A", "B"}, "A\r\nB\r\n"},
      {"a\rb\r\nc", {"A", "B", "C"}, "A\rB\r\nC"},  // ends as they were, the last none
      {"a\r\nb\x1a\r\nc\xff", {"A", "B"}, "A\r\nB\x1a\r\nc\xff"},  // the byte 26 and its tail
      {"a\r\nb\r\n", {"A"}, "A\r\nb\r\n"},                         // no replacement: as it was
      {"a\r\n", {"A", "extra"}, "A\r\n"},                          // no line for it: not used
      {"\x1a"
       "a",
       {},
       "\x1a"
       "a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReplaceTextLines(c.text, c.lines), c.result) << ::testing::PrintToString(c.text);
  }
}

class TextLineFiles : public platform::testing::DriveTreeTest {};

TEST_F(TextLineFiles, WriteThenReadGivesTheLinesBack) {
  const Lines lines = {"first", "", "\xE4 third"};
  ASSERT_TRUE(WriteTextLines("C:\\out.txt", lines));
  EXPECT_EQ(tree.Read("C/out.txt"), "first\r\n\r\n\xE4 third\r\n");
  Lines back;
  ASSERT_TRUE(ReadTextLines("C:\\OUT.TXT", back));
  EXPECT_EQ(back, lines);
}

TEST_F(TextLineFiles, MissingFileIsAnError) {
  Lines lines = {"kept"};
  EXPECT_FALSE(ReadTextLines("C:\\missing.txt", lines));
  EXPECT_FALSE(ReadTextLines("C:\\", lines));
}

}  // namespace
}  // namespace platform
