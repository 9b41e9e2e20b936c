// StringArrayC ordering: the comparison routines, Sort, Reverse and BinSearch.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "array_helpers.h"
#include "quill/comparison.h"
#include "test_support.h"

namespace quill::test {
namespace {

// Checks the two comparison routines directly, by the sign of their result, and then the
// operations built on a comparison: Sort and BinSearch, with Reverse beside them. Arrays are
// filled by ArrayOf and read back with Elements, so a lost or doubled text shows as well as a
// wrong order. BinSearch is tried mainly after a Sort under the same routine, since its answer
// depends on that order. The random texts come from a fixed seed, which makes a failing case
// repeatable.
int Sign(std::int32_t v) {
  return (v > 0) - (v < 0);
}

// An empty text is passed as a null pointer with length 0, so a routine must decide by the length
// before it reads a byte.
int CompareWith(CompareRoutine routine, std::string_view a, std::string_view b) {
  return Sign(routine(a.empty() ? nullptr : a.data(), std::int32_t(a.size()),
                      b.empty() ? nullptr : b.data(), std::int32_t(b.size())));
}

TEST(QuillCompare, RoutinesOrderBytesLengthsAndEmpties) {
  struct Case {
    std::string a, b;
    int caseSign, noCaseSign;
  };
  // The pair z and 0x80 holds only for unsigned bytes: 122 is below 128, but as a signed byte 0x80
  // would be -128. The [ (91) is below a (97) yet above A (65), so ignoring case has to compare
  // letters as capitals.
  const Case cases[] = {
      {"", "", 0, 0},
      {"", "a", -1, -1},
      {"a", "", 1, 1},
      {"A", "a", -1, 0},
      {"a", "b", -1, -1},
      {"ab", "abc", -1, -1},
      {"abc", "ab", 1, 1},
      {"z", "\x80", -1, -1},
      {"[", "a", -1, 1},       // [ lies between Z and a
      {"\xe4", "\xc4", 1, 1},  // letters above 127 keep their case
      {std::string("a\0b", 3), std::string("a\0c", 3), -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + " vs " + c.b);
    EXPECT_EQ(CompareWith(CompareCase, c.a, c.b), c.caseSign);
    EXPECT_EQ(CompareWith(CompareNoCase, c.a, c.b), c.noCaseSign);
  }
  EXPECT_EQ(CompareCase("b", 1, "a", 1), 1);  // the byte difference itself
  // With an equal common part the result is the difference of the lengths, 2 - 4.
  EXPECT_EQ(CompareCase("ab", 2, "abcd", 4), -2);
}

class QuillStringArrayOrderingTest : public LogTest {};

TEST_F(QuillStringArrayOrderingTest, SortOrdersByteWise) {
  const std::pair<Texts, Texts> cases[] = {
      {{}, {}},
      {{"x"}, {"x"}},
      {{"b", "A", "a"}, {"A", "a", "b"}},
      {{"abc", "ab", ""}, {"", "ab", "abc"}},
      {{"\x80", "z", "A"}, {"A", "z", "\x80"}},
      {{"2", "3", "1", "0"}, {"0", "1", "2", "3"}},
  };
  for (const auto& [input, sorted] : cases) {
    Ref<StringArrayI> array = ArrayOf(input);
    array->Sort();
    EXPECT_EQ(Elements(*array), sorted);
  }
}

TEST_F(QuillStringArrayOrderingTest, SortAgreesWithAReferenceSortAndBinSearchFindsEveryText) {
  std::mt19937 random(7);
  for (const int size : {2, 3, 17, 1000, 5000}) {
    for (const int alphabet : {2, 26}) {
      Texts texts;
      for (int i = 0; i < size; ++i) {
        std::string text;
        // Lengths run from 0 to 3. With two letters only 1 + 2 + 4 + 8 = 15 different texts exist,
        // so the larger arrays are mostly duplicates.
        for (int k = int(random() % 4); k > 0; --k) text.push_back(char('a' + random() % alphabet));
        texts.push_back(text);
      }
      Ref<StringArrayI> array = ArrayOf(texts);
      array->Sort();
      // std::string compares its characters as unsigned bytes, the same order that Sort has to
      // give.
      std::sort(texts.begin(), texts.end());
      ASSERT_EQ(Elements(*array), texts) << size << " " << alphabet;
      for (const std::string& text : texts) {
        const std::int32_t found = array->BinSearch(text);
        ASSERT_GE(found, 0);
        // Among equal texts any index will do, so the text found is compared and not its position.
        EXPECT_EQ(array->Get(found), text);
      }
      // Five letters are more than any generated text has, and this one sorts after all of them.
      EXPECT_EQ(array->BinSearch("zzzzz"), -1);
    }
  }
}

TEST_F(QuillStringArrayOrderingTest, DescendingSevenDigitTextsSortAndEachIsFoundAtItsIndex) {
  Ref<StringArrayI> array = CreateStringArray();
  constexpr int n = 20000;
  // Seven digits and the terminator.
  char text[8];
  for (int i = n - 1; i >= 0; --i) {
    // The leading zeros make byte order equal number order; without them 10 would come before 9.
    // Text i therefore belongs at index i after the sort.
    std::snprintf(text, sizeof text, "%07d", i);
    array->Add(text);
  }
  array->Sort();
  for (int i = 0; i < n; ++i) {
    std::snprintf(text, sizeof text, "%07d", i);
    ASSERT_EQ(array->BinSearch(text), i);
  }
}

TEST_F(QuillStringArrayOrderingTest, IgnoreCaseAndCallerRoutinesDecideSortAndSearch) {
  Ref<StringArrayI> array = ArrayOf({"b", "a", "C"});
  array->IgnoreCase(1);
  array->Sort();
  // By bytes C (67) would come first; ignoring case it follows b.
  EXPECT_EQ(Elements(*array), (Texts{"a", "b", "C"}));
  EXPECT_EQ(array->BinSearch("A"), 0);
  array->IgnoreCase(0);
  EXPECT_EQ(array->BinSearch("A"), -1);

  // Descending order: the searched text is the routine's first argument.
  array->SetCompare([](const char* a, std::int32_t al, const char* b, std::int32_t bl) {
    // Swapping the two texts turns the order round: b (98), a (97), C (67).
    return CompareCase(b, bl, a, al);
  });
  array->Sort();
  EXPECT_EQ(Elements(*array), (Texts{"b", "a", "C"}));
  EXPECT_EQ(array->BinSearch("C"), 2);
  // A null routine is refused and the one set before stays in force, as the next Sort shows.
  array->SetCompare(nullptr);
  EXPECT_EQ(LoggedMessages(), Texts{"StringArrayC:SetCompare:null callback"});
  array->Add("d");
  array->Sort();  // still descending
  EXPECT_EQ(Elements(*array), (Texts{"d", "b", "a", "C"}));
}

// The first two routines give the same sign for either order of their arguments, and the third
// calls two empty texts unequal: (0 * 7 + 0 * 3) % 5 - 2 is -2. No correct order exists, so only
// the set of texts is checked.
TEST_F(QuillStringArrayOrderingTest, InconsistentRoutinesNeitherOverrunNorLoseElements) {
  const CompareRoutine routines[] = {
      [](const char*, std::int32_t, const char*, std::int32_t) { return std::int32_t{-1}; },
      [](const char*, std::int32_t, const char*, std::int32_t) { return std::int32_t{1}; },
      [](const char*, std::int32_t al, const char*, std::int32_t bl) {
        return std::int32_t((al * 7 + bl * 3) % 5 - 2);
      },
  };
  Texts texts;
  // Lengths 0 to 10 repeat through the 300 texts, which gives the third routine varied results and
  // many duplicates.
  for (int i = 0; i < 300; ++i) texts.push_back(std::string(std::size_t(i % 11), 'x'));
  for (const CompareRoutine routine : routines) {
    Ref<StringArrayI> array = ArrayOf(texts);
    array->SetCompare(routine);
    array->Sort();
    Texts after = Elements(*array);
    // Both sides are put in one known order, so a text lost or doubled by Sort shows as a
    // difference.
    std::sort(after.begin(), after.end());
    Texts expected = texts;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(after, expected);
    array->BinSearch("xx");  // must end, whatever it answers
  }
}

TEST_F(QuillStringArrayOrderingTest, ReverseAndSearchOfAnEmptyArray) {
  for (const auto& [input, reversed] :
       std::vector<std::pair<Texts, Texts>>{{{}, {}},
                                            {{"a"}, {"a"}},
                                            {{"a", "b"}, {"b", "a"}},
                                            {{"a", "b", "c"}, {"c", "b", "a"}}}) {
    // The inputs cover no swap, an even count and an odd count whose middle element stays.
    Ref<StringArrayI> array = ArrayOf(input);
    array->Reverse();
    EXPECT_EQ(Elements(*array), reversed);
  }
  // Even the empty text is not found in an empty array, and the search logs nothing.
  EXPECT_EQ(CreateStringArray()->BinSearch(""), -1);
  EXPECT_TRUE(LoggedMessages().empty());
}

}  // namespace
}  // namespace quill::test
