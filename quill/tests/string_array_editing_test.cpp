// StringArrayC storage and editing: bounds, ReDim, Insert and Delete, the ends, Clone.
#include <gtest/gtest.h>

#include <functional>

#include "array_helpers.h"
#include "quill/alloc_fault.h"
#include "quill/string_array.h"
#include "test_support.h"

namespace quill::test {
namespace {

// Drives string arrays through their interface and compares the whole content, read back with
// Elements, and the exact log messages after each step. Most tests build their start with ArrayOf
// and then edit. Allocation failures are armed with a count that starts at the arming call, so the
// array has to be built before it. Where one test runs several cases, the log is reset for each,
// because the expected messages are the complete log and not a part of it.
class QuillStringArrayEditingTest : public LogTest {};

TEST_F(QuillStringArrayEditingTest, NewArrayIsEmptyAndRefusesIndexZero) {
  Ref<StringArrayI> array = CreateStringArray();
  EXPECT_EQ(array->Count(), 0);
  EXPECT_EQ(array->Get(0), "");
  EXPECT_EQ(LoggedMessages(), Texts{"StringArrayC:Get:out of bounds"});
}

TEST_F(QuillStringArrayEditingTest, IndexOutsideTheElementsIsRefusedAndChangesNothing) {
  struct Case {
    const char* operation;
    std::function<void(StringArrayI&, std::int32_t)> call;
  };
  const Case cases[] = {
      {"Get", [](StringArrayI& a, std::int32_t i) { EXPECT_EQ(a.Get(i), ""); }},
      {"Set", [](StringArrayI& a, std::int32_t i) { a.Set(i, "x"); }},
      {"Insert", [](StringArrayI& a, std::int32_t i) { a.Insert(i, "x"); }},
      {"Delete", [](StringArrayI& a, std::int32_t i) { a.Delete(i); }},
  };
  for (const Case& c : cases) {
    // The append position (index Count) is refused as well; so is any index on an empty array.
    for (const auto& [texts, index] : {std::pair{Texts{"a", "b", "c"}, -1},
                                       {Texts{"a", "b", "c"}, 3},
                                       {Texts{"a", "b", "c"}, 5},
                                       {Texts{}, 0}}) {
      SCOPED_TRACE(std::string(c.operation) + " " + std::to_string(index));
      // Each case expects exactly one message, so those of the cases before it have to go first.
      ResetLog();
      Ref<StringArrayI> array = ArrayOf(texts);
      c.call(*array, index);
      // A refused Set or Insert must not leave its x anywhere, and a refused Delete must not
      // shorten the array.
      EXPECT_EQ(Elements(*array), texts);
      EXPECT_EQ(LoggedMessages(),
                Texts{std::string("StringArrayC:") + c.operation + ":out of bounds"});
    }
  }
}

TEST_F(QuillStringArrayEditingTest, ReDimGrowsWithEmptiesShrinksFromTheEndAndRefusesNegatives) {
  Ref<StringArrayI> array = CreateStringArray();
  array->ReDim(5);
  // Texts(5) is five empty strings, so new elements read as empty without being set.
  EXPECT_EQ(Elements(*array), Texts(5));
  for (int i = 0; i < 5; ++i) array->Set(i, std::string(1, char('a' + i)));
  // Asking for the present count keeps the texts and logs nothing: the single message below
  // belongs to the negative count.
  array->ReDim(5);
  array->ReDim(-1);
  EXPECT_EQ(Elements(*array), (Texts{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(LoggedMessages(), Texts{"StringArrayC:ReDim:invalid count"});
  array->ReDim(2);
  EXPECT_EQ(Elements(*array), (Texts{"a", "b"}));
  // The dropped c and d must not come back when the table grows over their old places.
  array->ReDim(4);
  EXPECT_EQ(Elements(*array), (Texts{"a", "b", "", ""}));
  array->ReDim(0);
  EXPECT_EQ(array->Count(), 0);
}

// All four operations resize the table, Delete included, since it shrinks from three elements to
// two. When that resize fails, the old elements are not kept, and the message names ReDim
// whichever operation was called.
TEST_F(QuillStringArrayEditingTest, FailedResizeEmptiesTheArrayAndIsNamedAfterReDim) {
  for (const auto& grow : std::vector<std::function<void(StringArrayI&)>>{
           [](StringArrayI& a) { a.Add("d"); }, [](StringArrayI& a) { a.Insert(1, "d"); },
           [](StringArrayI& a) { a.ReDim(10); }, [](StringArrayI& a) { a.Delete(0); }}) {
    ResetLog();
    Ref<StringArrayI> array = ArrayOf({"a", "b", "c"});
    // Armed after ArrayOf, whose own allocations would otherwise use up the failure.
    fault::FailAllocations(1);
    grow(*array);
    EXPECT_EQ(array->Count(), 0);
    EXPECT_EQ(LoggedMessages(), Texts{"StringArrayC:ReDim:alloc fail"});
  }
}

TEST_F(QuillStringArrayEditingTest, TextBlockFailureLeavesThatElementEmpty) {
  Ref<StringArrayI> array = ArrayOf({"a"});
  fault::FailAllocations(2);  // the first allocation is the table's growth
  array->Add("b");
  array->Add("c");
  // The table had already grown when the copy of b failed, so the element stays as an empty one
  // and c still lands at index 2.
  EXPECT_EQ(Elements(*array), (Texts{"a", "", "c"}));
  EXPECT_EQ(LoggedMessages(), Texts{"ItemSet:alloc fail"});
}

TEST_F(QuillStringArrayEditingTest, InsertPlacesBeforeAndDeleteCloses) {
  Ref<StringArrayI> array = ArrayOf({"a", "c"});
  array->Insert(1, "b");
  array->Insert(0, "0");
  EXPECT_EQ(Elements(*array), (Texts{"0", "a", "b", "c"}));
  array->Delete(1);
  // The first Delete left 0, b, c, so index 2 now means c.
  array->Delete(2);
  EXPECT_EQ(Elements(*array), (Texts{"0", "b"}));
  array->Delete(0);
  array->Delete(0);
  EXPECT_EQ(array->Count(), 0);
  EXPECT_TRUE(LoggedMessages().empty());
}

TEST_F(QuillStringArrayEditingTest, TextsAreCopiedWholeWithZeroBytesAndEmptiesStayEmpty) {
  // The length is given because the text starts with a zero byte; taken as a plain C string it
  // would be empty.
  const std::string binary("\0x\0\r\n\xff", 6);
  Ref<StringArrayI> array = ArrayOf({binary, "y"});
  array->Set(1, "");
  EXPECT_EQ(Elements(*array), (Texts{binary, ""}));
}

TEST_F(QuillStringArrayEditingTest, StackAndQueueEnds) {
  Ref<StringArrayI> array = CreateStringArray();
  EXPECT_EQ(array->PopFirst(), "");
  EXPECT_EQ(array->PopLast(), "");
  EXPECT_EQ(array->PeekFirst(), "");
  EXPECT_EQ(array->PeekLast(), "");
  // Taking from an empty array is an ordinary answer here, unlike Get(0), which logs out of
  // bounds.
  EXPECT_TRUE(LoggedMessages().empty());

  for (const char* text : {"A", "B", "C"}) array->PushLast(text);
  EXPECT_EQ(array->PeekLast(), "C");
  EXPECT_EQ(array->PeekFirst(), "A");
  Texts popped;
  while (array->Count() != 0) popped.push_back(array->PopLast());
  // Taking from the end that was pushed gives a stack; the opposite end, further down, gives a
  // queue.
  EXPECT_EQ(popped, (Texts{"C", "B", "A"}));

  for (const char* text : {"A", "B", "C"}) array->PushLast(text);
  popped.clear();
  while (array->Count() != 0) popped.push_back(array->PopFirst());
  EXPECT_EQ(popped, (Texts{"A", "B", "C"}));

  array->PushFirst("y");
  array->PushFirst("x");
  // Each PushFirst goes before the earlier one, so x, pushed last, leads.
  EXPECT_EQ(Elements(*array), (Texts{"x", "y"}));
}

TEST_F(QuillStringArrayEditingTest, CloneIsIndependentAndComparesCaseSensitively) {
  Ref<StringArrayI> array = ArrayOf({"a", "", "b"});
  array->IgnoreCase(1);
  Ref<StringArrayI> clone = array->Clone();
  ASSERT_TRUE(clone);
  EXPECT_EQ(Elements(*clone), Elements(*array));
  // A change in the clone must not reach the source, which shows that the texts are not shared.
  clone->Set(0, "changed");
  EXPECT_EQ(array->Get(0), "a");
  EXPECT_EQ(array->BinSearch("B"), 2);
  // The clone does not take over IgnoreCase: by bytes, B (66) and b (98) differ.
  EXPECT_EQ(clone->BinSearch("B"), -1);
}

TEST_F(QuillStringArrayEditingTest, CloneWithoutMemoryGivesNoObject) {
  Ref<StringArrayI> array = ArrayOf({"a", "b"});
  fault::FailAllocations(2);  // the new object succeeds, its table fails
  EXPECT_FALSE(array->Clone());
  // Now the object itself cannot be allocated, so the message names Clone; in the case before it
  // was the table, reported under ReDim.
  fault::FailAllocations(1);
  EXPECT_FALSE(array->Clone());
  EXPECT_EQ(LoggedMessages(),
            (Texts{"StringArrayC:ReDim:alloc fail", "StringArrayC:Clone:alloc fail"}));
  EXPECT_EQ(Elements(*array), (Texts{"a", "b"}));
}

}  // namespace
}  // namespace quill::test
