// The two declaration forms of a procedure head and the pointer-to-handle rewrite.
#include <gtest/gtest.h>

#include "declarations.h"

namespace libbuild {
namespace {

// Drives the declaration functions through tables of input lines and the exact text expected back,
// blanks included. Every row is checked even after one fails, and the failing input is printed
// with the result.
struct Case {
  const char* input;
  const char* expected;
};

// In "ByVal pItems As Demo Ptr" the fifth field, "Ptr", becomes "Long", the type before it is
// emptied, and the name three fields back becomes "hItems". Matching is case-sensitive, so "PTR"
// and "ptr" stay. A closing parenthesis ahead of the opening one leaves the line alone.
TEST(libbuild_Declarations, PointersToHandles) {
  const Case cases[] = {
      // Four fields are not enough to rewrite; ByVal in front makes five.
      {"Declare Sub Demo(pItems As Demo Ptr)", "Declare Sub Demo(pItems As Demo Ptr)"},
      {"Declare Sub Demo(ByVal pItems As Demo Ptr)", "Declare Sub Demo(ByVal hItems As Long)"},
      {"Declare Sub Swap(ByVal pA As Demo Ptr, ByRef pB As Node Ptr) As Long",
       "Declare Sub Swap(ByVal hA As Long, ByRef hB As Long) As Long"},
      {"Declare Sub Demo(ByVal pItems As Demo PTR)", "Declare Sub Demo(ByVal pItems As Demo PTR)"},
      {"Declare Sub Demo(ByVal pItems As Demo ptr)", "Declare Sub Demo(ByVal pItems As Demo ptr)"},
      {"Declare Sub Demo", "Declare Sub Demo"},
      {"Declare Sub Demo()", "Declare Sub Demo()"},
      {"Declare Sub Demo) (", "Declare Sub Demo) ("},
      {"Declare Function Demo(ByVal index As Long, ByVal count As Long) As Long",
       "Declare Function Demo(ByVal index As Long, ByVal count As Long) As Long"},
  };
  for (const Case& c : cases) EXPECT_EQ(PointersToHandles(c.input), c.expected) << c.input;
}

// Shrinking merges blank runs but does not remove a single blank inside the parentheses. Only the
// exact spelling " ThreadSafe" is dropped, so the lower-case word survives.
TEST(libbuild_Declarations, IncludeDeclaration) {
  const Case cases[] = {
      {"Function Demo(ByVal pItems As Demo Ptr, ByVal index As Long) ThreadSafe As Long",
       "Declare Function Demo(ByVal hItems As Long, ByVal index As Long) As Long"},
      {"  Sub\tDemo( ByVal x  As Long )  threadsafe ",
       "Declare Sub Demo( ByVal x As Long ) threadsafe"},
      {"Sub Demo(ByVal pItems As Demo Ptr) ThreadSafe ' frees the list",
       "Declare Sub Demo(ByVal hItems As Long) ' frees the list"},
  };
  for (const Case& c : cases) EXPECT_EQ(IncludeDeclaration(c.input), c.expected) << c.input;
}

// Inserting " common " before " ThreadSafe As Long" and swapping the marker for a blank leaves
// three blanks. One replacement pass makes them two and the second makes them one, which is why
// the function needs both. A head that ends there keeps one trailing blank.
TEST(libbuild_Declarations, CompileDeclaration) {
  const Case cases[] = {
      {"Function Demo(ByVal pItems As Demo Ptr) ThreadSafe As Long",
       "Declare Function Demo(ByVal pItems As Demo Ptr) common As Long"},
      {"Sub Demo(ByVal pItems As Demo Ptr) ThreadSafe",
       "Declare Sub Demo(ByVal pItems As Demo Ptr) common "},
      {"Sub Demo() threadsafe", "Declare Sub Demo() common threadsafe"},
      {"Sub\tDemo(a)\t", "Declare Sub\tDemo(a) common \t"},  // tabs are left alone
      {"Sub  Demo(Inner(1))", "Declare Sub Demo(Inner(1)) common "},
      // Without a parenthesis the marker follows the procedure's name.
      {"Function Count As Long", "Declare Function Count common As Long"},
      {"Sub Demo", "Declare Sub Demo common "},
      {"Sub Demo(ByVal a As Long _", "Declare Sub Demo common (ByVal a As Long _"},
      {"Function Count (a As Long", "Declare Function Count common (a As Long"},
  };
  for (const Case& c : cases) EXPECT_EQ(CompileDeclaration(c.input), c.expected) << c.input;
}

}  // namespace
}  // namespace libbuild
