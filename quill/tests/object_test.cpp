// The object model: reference counting, interface queries and the smart handle.
#include <gtest/gtest.h>

#include "quill/alloc_fault.h"
#include "quill/string_array.h"
#include "test_support.h"

namespace quill::test {
namespace {

class QuillObjectTest : public LogTest {};

TEST_F(QuillObjectTest, ReferencesCountUpAndDownThroughHandlesAndQueries) {
  Ref<StringArrayI> array = CreateStringArray();
  ASSERT_TRUE(array);
  EXPECT_EQ(array->AddRef(), 2u);
  EXPECT_EQ(array->Release(), 1u);
  {
    Ref<StringArrayI> copy = array;  // NOLINT: the copy is the point
    EXPECT_EQ(copy.Get(), array.Get());
    Ref<ObjectI> base = array.Query<ObjectI>();
    EXPECT_TRUE(base);
    EXPECT_EQ(array->AddRef(), 4u);
    array->Release();
  }
  EXPECT_EQ(array->AddRef(), 2u);
  array->Release();
  Ref<StringArrayI> moved = std::move(array);
  EXPECT_FALSE(array);  // NOLINT: checking the moved-from handle
  EXPECT_TRUE(moved);
}

TEST_F(QuillObjectTest, QueryAnswersOnlyForTheObjectsOwnInterfaces) {
  Ref<StringArrayI> array = CreateStringArray();
  EXPECT_EQ(array->QueryInterface("STRINGLISTI"), nullptr);
  ObjectI* same = array->QueryInterface(StringArrayI::kInterfaceId);
  EXPECT_EQ(same, array.Get());
  EXPECT_EQ(same->Release(), 1u);
}

TEST_F(QuillObjectTest, CreationWithoutMemoryGivesNoObject) {
  fault::FailAllocations(1);
  EXPECT_FALSE(CreateStringArray());
}

}  // namespace
}  // namespace quill::test
