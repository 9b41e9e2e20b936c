// The INI reader: the profile reader's rules on real files.
#include "platform/ini.h"

#include <gtest/gtest.h>

#include "workbench_testing/test_tree.h"

namespace platform {
namespace {

class IniReader : public platform::testing::DriveTreeTest {};

TEST_F(IniReader, Cases) {
  struct Case {
    const char* text;
    const char* section;
    const char* key;
    std::size_t size;
    const char* expected;
  };
  const Case cases[] = {
      {"[s]\nk=v\n", "s", "k", 100, "v"},
      {"[Pattern]\nPattern=*.txt\n", "PATTERN", "pattern", 100, "*.txt"},  // names ignore case
      {"[s]\r\nk=v\r\n", "s", "k", 100, "v"},                              // CR LF endings
      {"  [ s ]  \n  k  =  two words  \n", "s", "k", 100, "two words"},    // blanks dropped
      {"[s]\nmy key = v\n", "s", "my key", 100, "v"},                      //
      {"[s]\nk=\"quoted\"\n", "s", "k", 100, "quoted"},                    // matching quotes go
      {"[s]\nk='quoted'\n", "s", "k", 100, "quoted"},                      //
      {"[s]\nk=\"  inner  \"\n", "s", "k", 100, "  inner  "},              //
      {"[s]\nk=\"mixed'\n", "s", "k", 100, "\"mixed'"},                    // not matching: kept
      {"[s]\nk=\"\n", "s", "k", 100, "\""},                                //
      {"[s]\nk=a=b\n", "s", "k", 100, "a=b"},                              // first "=" splits
      {"[s]\nk=1 ; note\n", "s", "k", 100, "1 ; note"},                    // no comment stripping
      {"[s]\n;k=1\nk=2\n", "s", "k", 100, "2"},                            // ";" line is a comment
      {"[s]\n  ;k=1\n", "s", "k", 100, "fallback"},                        //
      {"[s]\nk=\n", "s", "k", 100, ""},                                    // empty, not fallback
      {"[s]\nk=first\nK=second\n", "s", "k", 100, "first"},                // first key wins
      {"[s]\na=1\n[S]\nk=2\n", "s", "k", 100, "fallback"},                 // first section only
      {"[s]\nk=1\n[s]\nk=2\n", "s", "k", 100, "1"},                        //
      {"k=before\n[s]\nj=1\n", "s", "k", 100, "fallback"},                 // before any section
      {"[s] trailing\nk=v\n", "s", "k", 100, "v"},                         //
      {"[t]\nk=v\n", "s", "k", 100, "fallback"},                           // missing section
      {"[s]\nj=v\n", "s", "k", 100, "fallback"},                           // missing key
      {"[s]\nk\n", "s", "k", 100, "fallback"},                             // no "=": no key
      {"[s]\nk=abcdef\n", "s", "k", 4, "abc"},                             // cut to size - 1
      {"[s]\nk=abcdef\n", "s", "k", 1, ""},                                //
      {"[s]\nk=abcdef\n", "s", "k", 0, ""},                                //
      {"[s]\n", "s", "k", 4, "fal"},                                       // fallback cut too
      {"[s]\nk=\xC4\n", "s", "K", 100, "\xC4"},                            //
      {"[\xC4rger]\nk=v\n", "\xE4RGER", "k", 100, "v"},                    // code-page case folding
  };
  for (const Case& c : cases) {
    tree.Write("C/test.ini", c.text);
    EXPECT_EQ(ReadProfileString(c.section, c.key, "fallback", c.size, "C:\\test.ini"), c.expected)
        << ::testing::PrintToString(std::string(c.text)) << " [" << c.section << "] " << c.key;
  }
}

TEST_F(IniReader, MissingFileGivesFallback) {
  EXPECT_EQ(ReadProfileString("s", "k", "fallback", 100, "C:\\none.ini"), "fallback");
  EXPECT_EQ(ReadProfileString("s", "k", "fallback", 5, "C:\\none.ini"), "fall");
  tree.MakeFolder("C/folder.ini");
  EXPECT_EQ(ReadProfileString("s", "k", "fallback", 100, "C:\\folder.ini"), "fallback");
}

}  // namespace
}  // namespace platform
