// TagHash must give the values stored tags already carry.
#include <gtest/gtest.h>

#include <string>

#include "tag_hash.h"

namespace macrocheck {
namespace {

TEST(macrocheck_TagHash, KnownValues) {
  EXPECT_EQ(TagHash(""), 0);
  EXPECT_EQ(TagHash("a"), 885396727);
  EXPECT_EQ(TagHash("abc"), -583195342);
}

TEST(macrocheck_TagHash, CaseVariantsCanCollide) {
  // The algorithm is weak: these two differ only in case and share a value.
  EXPECT_EQ(TagHash("TagList"), -1761476608);
  EXPECT_EQ(TagHash("taglist"), -1761476608);
}

TEST(macrocheck_TagHash, StopsAtAZeroByteAndUsesBytesUnsigned) {
  EXPECT_EQ(TagHash(std::string("abc\0def", 7)), TagHash("abc"));
  EXPECT_NE(TagHash("\xE4"), TagHash("\x64"));
}

}  // namespace
}  // namespace macrocheck
