// What classdecl copies from a class source into its declaration file.
#include "declarations.h"

#include <gtest/gtest.h>

#include <string>

#include "quill/string_list.h"

namespace classdecl {
namespace {

// Source and expected declaration as CR LF texts, one line per CR LF.
struct DeclarationCase {
  // Names the row in a failure message, through SCOPED_TRACE.
  const char* what;
  std::string source;
  std::string declaration;
};

// Most rows open with ' h because nothing is copied until a first comment is found. In the row
// with x = 1, the run after Method M() takes c1 and c2 and stops at x = 1; that line is examined
// and dropped, then Method N() is copied after an empty line.
const DeclarationCase kCases[] = {
    {"no comment line gives nothing", "Class A\r\nMethod M()\r\nEnd Class\r\n", ""},
    {"lines before the first comment are never examined",
     "Method Early()\r\n' head 1\r\n' head 2\r\nMethod Late()\r\n",
     "' head 1\r\n' head 2\r\n\r\nMethod Late()\r\n"},
    {"class bounds commented out, interface bounds as they stand",
     "' h\r\nClass C\r\n  Interface I\r\n  End Interface\r\nEnd Class\r\n",
     "' h\r\n\r\n'Class C\r\n\r\n  Interface I\r\n\r\n  End Interface\r\n\r\n'End Class\r\n"},
    {"indented or capitalised class heads are not copied", "' h\r\n  Class C\r\nCLASS D\r\n",
     "' h\r\n"},
    {"a member declaration holding = is not copied; an indented property keeps its indent",
     "' h\r\nMethod M(Optional n = 1)\r\n    Property Get P() As Long\r\n",
     "' h\r\n\r\n    Property Get P() As Long\r\n"},
    {"comments after a member are copied; the code line after them is examined in turn",
     "' h\r\nMethod M()\r\n  ' c1\r\n' c2\r\nx = 1\r\nMethod N()\r\n",
     "' h\r\n\r\nMethod M()\r\n  ' c1\r\n' c2\r\n\r\nMethod N()\r\n"},
    {"a member right after a member's comments is examined",
     "' h\r\nMethod M()\r\n' c\r\nMethod N()\r\n",
     "' h\r\n\r\nMethod M()\r\n' c\r\n\r\nMethod N()\r\n"},
    {"comments not after a member are not copied",
     "' h\r\n\r\n' loose\r\nClass C\r\n' loose too\r\n", "' h\r\n\r\n'Class C\r\n"},
    {"a member whose comments run to the end of the source",
     "' h\r\nMethod M()\r\n' c1\r\n' c2\r\n", "' h\r\n\r\nMethod M()\r\n' c1\r\n' c2\r\n"},
    {"a member as the last line", "' h\r\nMethod M()\r\n", "' h\r\n\r\nMethod M()\r\n"},
    {"the header block alone", "' only\r\n", "' only\r\n"},
};

// Runs the line builder on lists in memory, with no files or paths involved.
TEST(ClassDeclDeclarations, CopiesHeaderBoundsAndMembersInSourceOrder) {
  for (const DeclarationCase& c : kCases) {
    SCOPED_TRACE(c.what);
    // New lists for each row: BuildDeclarations adds to output without clearing it, so a shared
    // list would carry one row's lines into the next.
    auto source = quill::CreateStringList();
    auto output = quill::CreateStringList();
    // Both lists are dereferenced below, so a failed creation has to end the test here.
    ASSERT_TRUE(source && output);
    source->FromText(c.source);
    BuildDeclarations(*source, *output);
    // Comparing the whole text also catches a missing empty line or a wrong order.
    EXPECT_EQ(output->ToText(), c.declaration);
  }
}

}  // namespace
}  // namespace classdecl
