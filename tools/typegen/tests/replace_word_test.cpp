// ReplaceWord: exact case, left to right, inside longer words too.
#include "replace_word.h"

#include <gtest/gtest.h>

namespace typegen {
namespace {

// Checks ReplaceWord against a table of texts searched for "Quad", then against two edge cases
// that the table's fixed pair of words cannot express.
TEST(TypeGenReplaceWord, ReplacesEveryExactOccurrence) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"", ""},
      {"Dim x As Long", "Dim x As Long"},
      {"Class QuadQueueC", "Class ByteQueueC"},
      {"Quad = Quad + 1", "Byte = Byte + 1"},
      {"QuadQuad", "ByteByte"},
      {"QUAD quad Qua d", "QUAD quad Qua d"},
      {"QuaQuadd", "QuaByted"},
      {"C:\\QuillSLL\\Queue\\Samples\\QuadQueueC.bas",
       "C:\\QuillSLL\\Queue\\Samples\\ByteQueueC.bas"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReplaceWord(c.text, "Quad", "Byte"), c.expected) << c.text;
  // The replacement contains the search word, so a search that went over its own output again
  // would never end.
  EXPECT_EQ(ReplaceWord("QuadQuad", "Quad", "Quad"), "QuadQuad");
  // An empty search word leaves the text as it is.
  EXPECT_EQ(ReplaceWord("abc", "", "x"), "abc");
}

}  // namespace
}  // namespace typegen
