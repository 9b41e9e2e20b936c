// StringListC: stack and queue use, Reverse, Concat, Clone, and failing allocations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quill/alloc_fault.h"
#include "quill/string_list.h"
#include "string_list_test_support.h"

namespace quill {
namespace {

using test::ListOf;
using test::Values;
using Strings = std::vector<std::string>;
using StringListEnds = test::LogTest;

// Checks the list used from its ends as stack and queue, then reversal, joining, cloning and
// running out of memory. ListOfStrings builds a list from a vector, which ListOf cannot take, so
// that the reversal cases can be looped over. The allocation tests set a countdown just before one
// operation and then compare the list and the logged message. Several operations hand over to Add
// or Insert, and the message then names the method that really made the node.
Ref<StringListI> ListOfStrings(const Strings& values) {
  Ref<StringListI> list = CreateStringList();
  for (const std::string& value : values) list->Add(value);
  return list;
}

TEST_F(StringListEnds, ReverseSwapsValuesFromBothEndsInward) {
  // Sizes 0 and 1 have nothing to swap, an even size swaps every value, and an odd size leaves the
  // middle one in place.
  const Strings kCases[] = {{}, {"a"}, {"a", "b"}, {"a", "b", "c"}, {"a", "b", "c", "d"}};
  for (const Strings& values : kCases) {
    SCOPED_TRACE(values.size());
    Ref<StringListI> list = ListOfStrings(values);
    list->Reverse();
    EXPECT_EQ(Values(*list), Strings(values.rbegin(), values.rend()));
  }
}

TEST_F(StringListEnds, ReverseLeavesTheCursorOnItsNode) {
  Ref<StringListI> list = ListOf({"a", "b", "c"});
  list->First();
  list->Reverse();
  // The cursor is still on the first node, which now holds "c": Reverse moves the values and
  // leaves the nodes where they are.
  EXPECT_EQ(list->Get(), "c");
  EXPECT_FALSE(list->HasPrev());
}

TEST_F(StringListEnds, ServesAsStackAndQueue) {
  Ref<StringListI> stack = CreateStringList();
  for (const char* value : {"A", "B", "C"}) stack->PushLast(value);
  EXPECT_EQ(stack->PeekLast(), "C");
  EXPECT_EQ(stack->PopLast(), "C");
  EXPECT_EQ(stack->PopLast(), "B");
  EXPECT_EQ(stack->PopLast(), "A");
  EXPECT_EQ(stack->Count(), 0);

  Ref<StringListI> queue = CreateStringList();
  for (const char* value : {"A", "B", "C"}) queue->PushLast(value);
  EXPECT_EQ(queue->PeekFirst(), "A");
  EXPECT_EQ(queue->PopFirst(), "A");
  EXPECT_EQ(queue->PopFirst(), "B");
  EXPECT_EQ(queue->PopFirst(), "C");
  // Popping an empty list gives an empty string without a message, so callers that store empty
  // values need Count to tell the two apart.
  EXPECT_EQ(queue->PopFirst(), "");
  EXPECT_FALSE(queue->First());

  Ref<StringListI> front = CreateStringList();
  front->PushFirst("b");
  front->PushFirst("a");
  EXPECT_EQ(Values(*front), (Strings{"a", "b"}));
  EXPECT_TRUE(LoggedMessages().empty());
}

TEST_F(StringListEnds, PoppingTheCursorNodeLeavesNoCursor) {
  Ref<StringListI> list = ListOf({"a", "b", "c"});
  list->First();
  EXPECT_EQ(list->PopFirst(), "a");
  // The cursor does not pass to the neighbour "b"; it is none until First or Last sets it.
  EXPECT_FALSE(list->IsCursor());
  list->Last();
  EXPECT_EQ(list->PopLast(), "c");
  EXPECT_FALSE(list->IsCursor());
  list->First();
  // Only "b" is left, so this node is first, last and under the cursor at once, and popping it
  // must reset all three.
  EXPECT_EQ(list->PopLast(), "b");
  EXPECT_FALSE(list->IsCursor());
  EXPECT_FALSE(list->First());
  EXPECT_TRUE(LoggedMessages().empty());
}

TEST_F(StringListEnds, ConcatJoinsEveryValueWithoutSeparator) {
  // The explicit length keeps the leading zero byte; the joined text must not end there.
  const std::string zero("\0z", 2);
  EXPECT_EQ(ListOf({"ab", "", zero, "\r\n"})->Concat(), "ab" + zero + "\r\n");
  EXPECT_EQ(CreateStringList()->Concat(), "");
}

TEST_F(StringListEnds, CloneIsAnEqualListOfItsOwn) {
  Ref<StringListI> source = ListOf({"a", "", std::string("\0", 1)});
  // Sets a cursor so that the check below shows that Clone takes it away from the source as well.
  source->First();
  Ref<StringListI> copy = source->Clone();
  ASSERT_TRUE(copy);
  EXPECT_FALSE(source->IsCursor());
  EXPECT_FALSE(copy->IsCursor());
  EXPECT_EQ(Values(*copy), Values(*source));
  copy->First();
  // Each list is changed in a different place; neither change may appear in the other.
  copy->Set("changed");
  source->PopLast();
  EXPECT_EQ(Values(*copy), (Strings{"changed", "", std::string("\0", 1)}));
  EXPECT_EQ(Values(*source), (Strings{"a", ""}));
}

// The n-th allocation of an operation fails: a node (the list stays as it was) or a value block
// (the node comes with an empty value). Each row names the message that must be logged.
TEST_F(StringListEnds, FailedAllocationsAreLoggedByTheOperationThatMetThem) {
  const struct {
    const char* what;
    int failing;  // 1: the node, 2: its value block
    void (*call)(StringListI&);
    Strings expected;
    const char* message;
  } kCases[] = {
      {"Add node", 1, [](StringListI& l) { l.Add("x"); }, {"a", "b"}, "StringListC:Add:alloc fail"},
      {"Add value", 2, [](StringListI& l) { l.Add("x"); }, {"a", "b", ""}, "ItemSet:alloc fail"},
      {"Insert node",
       1,
       [](StringListI& l) { l.Insert("x"); },
       {"a", "b"},
       "StringListC:Insert:alloc fail"},
      {"InsertBefore node",
       1,
       [](StringListI& l) {
         // The cursor must be away from the first node, since there InsertBefore hands over to
         // Insert and the message would carry that name.
         l.Last();
         l.InsertBefore("x");
       },
       {"a", "b"},
       "StringListC:InsertBefore:alloc fail"},
      {"InsertBefore first calls Insert",
       1,
       [](StringListI& l) {
         l.First();
         l.InsertBefore("x");
       },
       {"a", "b"},
       "StringListC:Insert:alloc fail"},
      {"InsertAfter node",
       1,
       [](StringListI& l) {
         // "a" has a node after it, so InsertAfter makes the node itself and does not hand over to
         // Add.
         l.First();
         l.InsertAfter("x");
       },
       {"a", "b"},
       "StringListC:InsertAfter:alloc fail"},
      {"InsertAfter last calls Add",
       1,
       [](StringListI& l) {
         l.Last();
         l.InsertAfter("x");
       },
       {"a", "b"},
       "StringListC:Add:alloc fail"},
      {"PushLast calls Add",
       1,
       [](StringListI& l) { l.PushLast("x"); },
       {"a", "b"},
       "StringListC:Add:alloc fail"},
      {"PushFirst calls Insert",
       1,
       [](StringListI& l) { l.PushFirst("x"); },
       {"a", "b"},
       "StringListC:Insert:alloc fail"},
      {"Set value",
       1,
       [](StringListI& l) {
         // Set needs no new node, so its first allocation is the value block. When that fails, the
         // old "a" is lost and the node stays with an empty value.
         l.First();
         l.Set("x");
       },
       {"", "b"},
       "ItemSet:alloc fail"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ResetLog();
    Ref<StringListI> list = ListOf({"a", "b"});
    // Set only after the list is built, so the count starts with the operation under test.
    fault::FailAllocations(c.failing);
    c.call(*list);
    // Cleared before the values are read back, so the check cannot run into the fault.
    fault::ClearAllocationFaults();
    EXPECT_EQ(Values(*list), c.expected);
    EXPECT_EQ(list->Count(), static_cast<int>(c.expected.size()));
    EXPECT_EQ(LoggedMessages(), Strings{c.message});
  }
}

TEST_F(StringListEnds, CloneWithoutMemoryGivesNoObject) {
  Ref<StringListI> source = ListOf({"a"});
  // The first allocation of Clone fails, so the caller gets no object, not a partly filled copy.
  fault::FailAllocations(1);
  EXPECT_FALSE(source->Clone());
  EXPECT_EQ(LoggedMessages(), Strings{"StringListC:Clone:alloc fail"});

  fault::FailAllocations(1);
  EXPECT_FALSE(CreateStringList());
}

}  // namespace
}  // namespace quill
