// StringListC: the object, adding, the cursor and editing around it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quill/string_list.h"
#include "string_list_test_support.h"

namespace quill {
namespace {

using test::ListOf;
using test::Values;
using Strings = std::vector<std::string>;
using StringListCursor = test::LogTest;

// Checks the list's interface queries and reference count, then its cursor: how it moves, when it
// is absent, and how edits treat it. The cursor either sits on a node or is none, and moving past
// an end makes it none. Tests place it with First, Last and Next, perform one edit, then compare
// the values, the count and the value under the cursor. Values reads the list through its packed
// form, so the check itself does not disturb the cursor.
TEST_F(StringListCursor, ObjectAnswersForItsInterfaceAndCountsReferences) {
  Ref<StringListI> list = CreateStringList();
  ASSERT_TRUE(list);
  EXPECT_TRUE(list.Query<StringListI>());
  EXPECT_TRUE(list.Query<ObjectI>());
  EXPECT_EQ(list->QueryInterface("STRINGARRAYI"), nullptr);
  // The list reference already holds one count, so AddRef answers 2. The manual Release must pair
  // with it, or the object would outlive its last Ref.
  EXPECT_EQ(list->AddRef(), 2u);
  EXPECT_EQ(list->Release(), 1u);
}

TEST_F(StringListCursor, EmptyListAnswersNeutrallyAndLogsOnlyCursorUse) {
  Ref<StringListI> list = CreateStringList();
  EXPECT_EQ(list->Count(), 0);
  // Moves, cursor queries, pops and peeks are legitimate on an empty list and stay silent; only
  // reading through a missing cursor is reported.
  EXPECT_FALSE(list->First());
  EXPECT_FALSE(list->Last());
  EXPECT_FALSE(list->Next());
  EXPECT_FALSE(list->Prev());
  EXPECT_FALSE(list->IsCursor());
  EXPECT_FALSE(list->HasPrev());
  EXPECT_FALSE(list->HasNext());
  EXPECT_EQ(list->PopFirst(), "");
  EXPECT_EQ(list->PopLast(), "");
  EXPECT_EQ(list->PeekFirst(), "");
  EXPECT_EQ(list->PeekLast(), "");
  EXPECT_EQ(list->Concat(), "");
  list->Reverse();
  EXPECT_TRUE(LoggedMessages().empty());

  EXPECT_EQ(list->Get(), "");
  EXPECT_EQ(LoggedMessages(), Strings{"StringListC:Get:null cursor"});
}

// Every operation that needs the cursor refuses to work without it and leaves the list alone.
TEST_F(StringListCursor, OperationsOnNoCursorLogNullCursor) {
  // The operation name is also used to build the expected message, so it must match the method
  // name exactly.
  const struct {
    const char* operation;
    void (*call)(StringListI&);
  } kCases[] = {
      {"Get", [](StringListI& l) { EXPECT_EQ(l.Get(), ""); }},
      {"Set", [](StringListI& l) { l.Set("x"); }},
      {"InsertBefore", [](StringListI& l) { l.InsertBefore("x"); }},
      {"InsertAfter", [](StringListI& l) { l.InsertAfter("x"); }},
      {"DeletePrev", [](StringListI& l) { l.DeletePrev(); }},
      {"DeleteNext", [](StringListI& l) { l.DeleteNext(); }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.operation);
    ResetLog();
    Ref<StringListI> list = ListOf({"a", "b"});
    list->First();
    list->Next();
    list->Next();  // past the end: the cursor is none
    c.call(*list);
    EXPECT_EQ(Values(*list), (Strings{"a", "b"}));
    EXPECT_EQ(LoggedMessages(),
              Strings{std::string("StringListC:") + c.operation + ":null cursor"});
  }
}

TEST_F(StringListCursor, WalksBothWaysAndFallsOffTheEnds) {
  Ref<StringListI> list = ListOf({"a", "b"});
  EXPECT_TRUE(list->First());
  EXPECT_EQ(list->Get(), "a");
  EXPECT_FALSE(list->HasPrev());
  EXPECT_TRUE(list->HasNext());
  EXPECT_TRUE(list->Next());
  EXPECT_EQ(list->Get(), "b");
  EXPECT_TRUE(list->HasPrev());
  EXPECT_FALSE(list->HasNext());
  EXPECT_FALSE(list->Next());
  // A further Next without a cursor stays at none and does not wrap round to the first node.
  EXPECT_FALSE(list->Next());
  EXPECT_FALSE(list->IsCursor());
  // Prev does not step back onto the last node after running off the end; only First or Last set
  // the cursor again.
  EXPECT_FALSE(list->Prev());

  EXPECT_TRUE(list->Last());
  EXPECT_EQ(list->Get(), "b");
  EXPECT_TRUE(list->Prev());
  EXPECT_EQ(list->Get(), "a");
  EXPECT_FALSE(list->Prev());
  EXPECT_FALSE(list->IsCursor());
  EXPECT_TRUE(LoggedMessages().empty());
}

TEST_F(StringListCursor, AddAndInsertFillBothEndsWithoutMovingTheCursor) {
  Ref<StringListI> list = CreateStringList();
  list->Insert("b");  // on an empty list Insert makes the only node
  // Puts the cursor on "b", the only node, so that the later additions land on both sides of it.
  list->First();
  list->Add("c");
  list->Insert("a");
  list->Add("");
  EXPECT_EQ(list->Count(), 4);
  EXPECT_EQ(Values(*list), (Strings{"a", "b", "c", ""}));
  EXPECT_EQ(list->Get(), "b");
  // The empty string is a real value here; the count of 4 tells it from the answer an empty list
  // gives.
  EXPECT_EQ(list->PeekLast(), "");
}

TEST_F(StringListCursor, InsertsAroundTheCursorKeepTheCursorOnItsNode) {
  const struct {
    const char* what;
    int steps;  // Next() calls after First()
    bool before;
    Strings expected;
  } kCases[] = {
      {"before the first", 0, true, {"x", "a", "b", "c"}},
      {"before the middle", 1, true, {"a", "x", "b", "c"}},
      {"after the middle", 1, false, {"a", "b", "x", "c"}},
      {"after the last", 2, false, {"a", "b", "c", "x"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Ref<StringListI> list = ListOf({"a", "b", "c"});
    list->First();
    for (int i = 0; i < c.steps; ++i) list->Next();
    // Remembered before the edit. The values in each list differ, so reading the same one
    // afterwards shows that the cursor stayed on its node.
    const std::string under = list->Get();
    if (c.before) {
      list->InsertBefore("x");
    } else {
      list->InsertAfter("x");
    }
    EXPECT_EQ(Values(*list), c.expected);
    EXPECT_EQ(list->Count(), 4);
    EXPECT_EQ(list->Get(), under);
    // The links agree with the order both ways.
    Strings backwards;
    // Walking back from the end and adding each value in front rebuilds the forward order. A wrong
    // backward link would show here even if the forward order is right.
    for (bool on = list->Last(); on; on = list->Prev())
      backwards.insert(backwards.begin(), list->Get());
    EXPECT_EQ(backwards, c.expected);
  }
  EXPECT_TRUE(LoggedMessages().empty());
}

TEST_F(StringListCursor, DeletesBesideTheCursorOnlyWhereThereIsANode) {
  const struct {
    const char* what;
    int steps;
    bool prev;
    Strings expected;
  } kCases[] = {
      {"prev of the first: nothing", 0, true, {"a", "b", "c"}},
      {"next of the last: nothing", 2, false, {"a", "b", "c"}},
      {"prev of the middle", 1, true, {"b", "c"}},
      {"next of the middle", 1, false, {"a", "b"}},
      {"prev of the last", 2, true, {"a", "c"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Ref<StringListI> list = ListOf({"a", "b", "c"});
    list->First();
    for (int i = 0; i < c.steps; ++i) list->Next();
    const std::string under = list->Get();
    if (c.prev) {
      list->DeletePrev();
    } else {
      list->DeleteNext();
    }
    EXPECT_EQ(Values(*list), c.expected);
    EXPECT_EQ(list->Count(), static_cast<int>(c.expected.size()));
    EXPECT_EQ(list->Get(), under);
    // Deleting beside the middle node removes an end of the list: "a" goes and "b" becomes first,
    // or "c" goes and "b" becomes last. The peeks check that the ends were updated too.
    EXPECT_EQ(list->PeekFirst(), c.expected.front());
    EXPECT_EQ(list->PeekLast(), c.expected.back());
  }
  EXPECT_TRUE(LoggedMessages().empty());
}

TEST_F(StringListCursor, SetReplacesTheValueUnderTheCursor) {
  Ref<StringListI> list = ListOf({"a", "b"});
  list->Last();
  list->Set(std::string("x\0y", 3));
  list->First();
  // An empty value does not remove the node, so the list still has two values.
  list->Set("");
  EXPECT_EQ(Values(*list), (Strings{"", std::string("x\0y", 3)}));
}

}  // namespace
}  // namespace quill
