// Wildcard matching of file names.
#include <gtest/gtest.h>

#include "platform/files.h"

namespace platform {
namespace {

TEST(WildcardMatch, Cases) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"*.*", "readme", true},       // no dot needed
      {"*.*", "a.b.c", true},        //
      {"", "anything", true},        // empty pattern means *.*
      {"*", "", true},               //
      {"*.txt", "NOTES.TXT", true},  // case ignored
      {"*.TXT", "notes.txt", true},  //
      {"*.txt", "notes.txt.bak", false},
      {"*.txt", "notes.tx", false},  //
      {"*.c", ".c", true},           // star matches nothing
      {"?.c", "a.c", true},          //
      {"?.c", "ab.c", false},        // one character exactly
      {"?.c", ".c", false},          //
      {"a*b*c", "aXXbYYc", true},    // backtracking
      {"a*b*c", "abcbc", true},      //
      {"a*b*c", "aXXbYY", false},    //
      {"**x", "abx", true},          //
      {"*x*", "abc", false},         //
      {"readme.*", "readme", true},  // ".*" at the end also matches no extension
      {"readme.*", "README.md", true},
      {"readme.*", "readme2", false},  //
      {"\xC4*", "\xE4rger", true},     // code-page letters fold too
      {"exact", "exact", true},        //
      {"exact", "exactly", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
  }
}

}  // namespace
}  // namespace platform
