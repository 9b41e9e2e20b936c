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
      {"?.c", ".c", true},           // "?" matches nothing at a dot
      {"a*b*c", "aXXbYYc", true},    // backtracking
      {"a*b*c", "abcbc", true},      //
      {"a*b*c", "aXXbYY", false},    //
      {"**x", "abx", true},          //
      {"*x*", "abc", false},         //
      {"readme.*", "readme", true},  // ".*" at the end also matches no extension
      {"readme.*", "README.md", true},
      {"readme.*", "readme2", false},  //
      // The platform's rules: "*." takes names without an extension (or ending in "."), "?" at
      // the end of the stem takes one character or none, and never a dot.
      {"*.", "readme", true},
      {"*.", "readme.", true},
      {"*.", "readme.txt", false},
      {"*.", ".profile", false},
      {"file?.txt", "file.txt", true},
      {"file?.txt", "file1.txt", true},
      {"file?.txt", "file12.txt", false},
      {"??.txt", "a.txt", true},
      {"a?c", "a.c", false},
      {"a.?", "a", true},
      {"*.txt", "a.b.txt", true},
      {"*.*", "noext", true},
      {"*.*", ".hidden", true},
      // Names are UTF-8: characters fold and match whole, never byte by byte.
      {"\xC3\x84*", "\xC3\xA4rger", true},      // "Ä*" takes "ärger"
      {"\xCE\xA3*", "\xCF\x83x", true},         // Greek capital and small sigma
      {"?.txt", "\xC3\xA4.txt", true},          // one character of two bytes
      {"\xE3\x81\x81", "\xC3\x81\x81", false},  // equal only byte by byte in the code page
      {"bad\xFF*", "bad\xFF.txt", true},
      {"*.k", "a.\xE2\x84\xAA", true},  // the Kelvin sign folds to "k"
      {"*.H", "x.h", true},
      {"*.h", "x.hh", false},    // bytes that are no UTF-8 match themselves
      {"exact", "exact", true},  //
      {"exact", "exactly", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
  }
}

}  // namespace
}  // namespace platform
