// Splitting Windows command lines.
#include "command_line.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using Words = std::vector<std::string>;

TEST(SplitArguments, WindowsRules) {
  struct Case {
    const char* text;
    Words words;
  };
  const Case cases[] = {
      {"", {}},
      {"   ", {}},
      {"a b\tc", {"a", "b", "c"}},
      {"  a   b  ", {"a", "b"}},
      {"\"a b\" c", {"a b", "c"}},
      {"x\"a b\"y", {"xa by"}},  // quotes group inside a word
      {"\"\"", {""}},            // an empty argument
      {"a \"\" b", {"a", "", "b"}},
      {"C:\\dir\\file", {"C:\\dir\\file"}},  // backslashes before other characters are literal
      {"a\\\\b", {"a\\\\b"}},
      {"a\\\"b", {"a\"b"}},          // 2n+1 backslashes: n and a literal quote
      {"a\\\\\"b c\"", {"a\\b c"}},  // 2n backslashes: n, and the quote groups
      {"\"a\\\\\"", {"a\\"}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},  // "" inside quotes is a quote
      {"\"unclosed arg", {"unclosed arg"}},
      {"/IC:\\PBWin10\\WinAPI C:\\Vetch3\\x.bas", {"/IC:\\PBWin10\\WinAPI", "C:\\Vetch3\\x.bas"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitArguments(c.text), c.words) << c.text;
}

TEST(SplitCommandLine, ProgramNameHasNoEscapes) {
  EXPECT_EQ(SplitCommandLine(""), Words{});
  EXPECT_EQ(SplitCommandLine("C:\\PBWin10\\bin\\PBWin.exe /Q x"),
            (Words{"C:\\PBWin10\\bin\\PBWin.exe", "/Q", "x"}));
  EXPECT_EQ(SplitCommandLine("  \"C:\\Program Files\\a\\\" \"b c\""),
            (Words{"C:\\Program Files\\a\\", "b c"}));
  EXPECT_EQ(SplitCommandLine("prog"), Words{"prog"});
}

}  // namespace
}  // namespace platform
