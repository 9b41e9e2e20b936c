// Names folded and ordered per UTF-8 character.
#include "platform/names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace platform {
namespace {

TEST(Names, LowerCaseIsPerCharacter) {
  struct Case {
    std::string name;
    std::string lower;
  };
  const Case cases[] = {
      {"README.TXT", "readme.txt"},
      {"\xC3\x84rger.TXT", "\xC3\xA4rger.txt"},                  // Ä, whose lead byte is no letter
      {"\xC3\x83\xC2\xA9", "\xC3\xA3\xC2\xA9"},                  // Ã stays two bytes, © stays
      {"\xCE\xA3\xCE\x9F\xCE\xA6", "\xCF\x83\xCE\xBF\xCF\x86"},  // Greek
      {"\xD0\x96", "\xD0\xB6"},                                  // Cyrillic
      {"bad\xC3\xFF", "bad\xC3\xFF"},                            // bytes that are no UTF-8 stay
      {"\xEF\x81\x9C", "\xEF\x81\x9C"},                          // a carried "\" stays
  };
  for (const Case& c : cases) EXPECT_EQ(LowerName(c.name), c.lower) << c.name;
  EXPECT_TRUE(SameName("\xC3\x84RGER", "\xC3\xA4rger"));
  EXPECT_FALSE(SameName("\xC3\x81\x81", "\xE3\x81\x81"));  // equal only byte by byte
}

TEST(Names, FileListOrderFoldsCaseAndKeepsCharactersWhole) {
  std::vector<std::string> names = {"b.txt",
                                    "\xC3\x84.txt",
                                    "A.txt",
                                    "a.txt",
                                    "z.txt",
                                    "\xC3\xA4"
                                    "b.txt"};
  std::sort(names.begin(), names.end(), NameBefore);
  EXPECT_EQ(names, (std::vector<std::string>{"A.txt", "a.txt", "b.txt", "z.txt", "\xC3\x84.txt",
                                             "\xC3\xA4"
                                             "b.txt"}));
}

}  // namespace
}  // namespace platform
