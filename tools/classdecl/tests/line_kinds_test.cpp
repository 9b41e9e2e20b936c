// Which source lines classdecl takes for comments, class and interface bounds and declarations.
#include "line_kinds.h"

#include <gtest/gtest.h>

#include <string>

namespace classdecl {
namespace {

// Runs each sample line through all six line tests and compares the answers with the row's flags,
// so a line taken by the wrong test shows up as well as one that is missed. No row has more than
// one flag set, and some have none. TrimLeading, on which the indented cases rest, is checked
// separately.
struct LineCase {
  std::string line;
  // The rows fill these by position, so their order here must match the columns of the table.
  bool comment, classHead, classEnd, interfaceHead, interfaceEnd, member;
};

// Each row: the line, then what each test must say of it.
const LineCase kLines[] = {
    {"' header", true, false, false, false, false, false},
    {" \t\r\n' indented comment", true, false, false, false, false, false},
    {"x = 1 ' trailing comment", false, false, false, false, false, false},
    {"Class StringListC", false, true, false, false, false, false},
    {"  Class Indented", false, false, false, false, false, false},
    {"CLASS Capitals", false, false, false, false, false, false},
    {"ClassName x", false, false, false, false, false, false},
    {"End Class", false, false, true, false, false, false},
    {"  End Class", false, false, false, false, false, false},
    {"Interface StringListI", false, false, false, true, false, false},
    {"\tInterface StringListI", false, false, false, true, false, false},
    {"  End Interface", false, false, false, false, true, false},
    {"Interface", false, false, false, false, false, false},
    {"Method Add(ByVal v As String)", false, false, false, false, false, true},
    {"    Property Get Count() As Long", false, false, false, false, false, true},
    {"Method Add(Optional ByVal n As Long = 1)", false, false, false, false, false, false},
    {"method lower()", false, false, false, false, false, false},
    {"Methods()", false, false, false, false, false, false},
    {"", false, false, false, false, false, false},
};

TEST(ClassDeclLineKinds, EachTestTakesOnlyItsLines) {
  for (const LineCase& c : kLines) {
    // Names the sample line in a failure, since the six checks are the same for each row.
    SCOPED_TRACE(c.line);
    EXPECT_EQ(IsCommentLine(c.line), c.comment);
    EXPECT_EQ(IsClassHead(c.line), c.classHead);
    EXPECT_EQ(IsClassEnd(c.line), c.classEnd);
    EXPECT_EQ(IsInterfaceHead(c.line), c.interfaceHead);
    EXPECT_EQ(IsInterfaceEnd(c.line), c.interfaceEnd);
    EXPECT_EQ(IsMemberDeclaration(c.line), c.member);
  }
}

TEST(ClassDeclLineKinds, TrimLeadingRemovesOnlyBlanksTabsAndLineBreaks) {
  // Trailing blanks stay: just the front of the line is cut.
  EXPECT_EQ(TrimLeading(" \t\r\nx \t"), "x \t");
  // A vertical tab is not among the trimmed characters, so it also shields the blank behind it.
  EXPECT_EQ(TrimLeading("\v x"), "\v x");
  // With nothing but blanks no start is found, and the result is an empty view.
  EXPECT_EQ(TrimLeading(" \t"), "");
}

}  // namespace
}  // namespace classdecl
