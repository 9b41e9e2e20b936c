// Recognising tag lines, naming the tag, rewriting the value and counting collisions.
#include <gtest/gtest.h>

#include <string>

#include "tag_collisions.h"
#include "tag_hash.h"
#include "tag_line.h"

namespace macrocheck {
namespace {

// Checks the steps a tag line goes through: recognition, naming, rewriting and collision counting.
// Expected values are computed with TagHash itself, so these tests pin which name is hashed and
// where the value goes, not the hash numbers.
std::string Hash(const char* name) {
  return std::to_string(TagHash(name));
}

TEST(macrocheck_TagLine, LineTest) {
  const struct {
    const char* line;
    bool isTag;
  } cases[] = {
      {"Macro TagList = 3", true},
      {"MACRO   tagList=3", true},
      {"macro tags", true},
      {" \tmacro\ttagA = 1", true},
      {"macro mytag = 3", false},
      {"macros tagA = 3", false},
      {"macro", false},
      {"' macro tagA = 1", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsTagLine(c.line), c.isTag) << c.line;
}

TEST(macrocheck_TagLine, NameAndRewrite) {
  // The name field ends at a blank, not at "=", so "macro tagA=1" is hashed as "tagA=1". The cut
  // is made at the last "=", even inside a comment: "1 ' a=b" keeps "1 ' a=" and loses only the
  // "b".
  const struct {
    const char* line;
    const char* name;
    std::string rewritten;
  } cases[] = {
      {"Macro TagList = 5", "TagList", "Macro TagList = " + Hash("TagList")},
      {"macro taglist = 5", "taglist", "macro taglist = " + Hash("taglist")},
      {"macro tagA = 1 ' note", "tagA", "macro tagA = " + Hash("tagA")},
      {"macro tagA = 1 ' a=b", "tagA", "macro tagA = 1 ' a= " + Hash("tagA")},
      {"macro tagA=1", "tagA=1", "macro tagA= " + Hash("tagA=1")},
      // Off the canonical place the name is taken from the shrunk line.
      {"  macro tagB = 2", "tagB", "  macro tagB = " + Hash("tagB")},
      {"macro\t\ttagC = 3", "tagC", "macro\t\ttagC = " + Hash("tagC")},
      {"MACRO   tagD=4", "tagD=4", "MACRO   tagD= " + Hash("tagD=4")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TagName(c.line), c.name) << c.line;
    // The name found feeds the rewrite; an empty optional would compare unequal to the expected
    // text.
    EXPECT_EQ(RewriteTagLine(c.line, TagName(c.line)), c.rewritten) << c.line;
  }
}

TEST(macrocheck_TagLine, LineWithoutEqualsIsNotRewritten) {
  EXPECT_EQ(RewriteTagLine("macro tags", "tags"), std::nullopt);
  // A number alone does not make a value: without "=" there is no place to cut.
  EXPECT_EQ(RewriteTagLine("Macro TagList 5 ' kept", "TagList"), std::nullopt);
}

TEST(macrocheck_TagCollisions, CountsEachLineThatCollidesWithAnotherName) {
  TagCollisions collisions;
  EXPECT_FALSE(collisions.Record("TagList", TagHash("TagList")));
  EXPECT_FALSE(collisions.Record("TagList", TagHash("TagList")));  // the same tag again
  EXPECT_TRUE(collisions.Record("taglist", TagHash("taglist")));
  // The answer depends on order: the same name gave false twice, but taglist now sits under the
  // shared hash.
  EXPECT_TRUE(collisions.Record("TagList", TagHash("TagList")));  // taglist was met before
  EXPECT_FALSE(collisions.Record("tagA", TagHash("tagA")));
}

}  // namespace
}  // namespace macrocheck
