// The line rules and shrinking, as a table of lines and the answer each rule must give.
#include <gtest/gtest.h>

#include "line_rules.h"
#include "source_text.h"

namespace libbuild {
namespace {

using Rule = bool (*)(std::string_view);

// Runs the line rules over one table and the text helpers over short literals. All rules share one
// signature, so a row can carry the function itself next to its input and expected answer, and a
// single loop serves them all. Many rows are near misses that differ from a match by one detail,
// such as an indent, letter case or an "=" in a comment. A new rule needs rows only, as long as it
// takes a string_view and returns bool.
struct RuleCase {
  const char* rule;
  Rule test;
  const char* line;
  bool expected;
};

const RuleCase kRuleCases[] = {
    {"IsPublicHead", IsPublicHead, "Function Demo(ByVal x As Long) As Long", true},
    {"IsPublicHead", IsPublicHead, "  \tsub Demo()", true},
    {"IsPublicHead", IsPublicHead, "FUNCTION\tDemo() As Long", true},  // tab after the keyword
    {"IsPublicHead", IsPublicHead, "Function = 0", false},             // a result assignment
    {"IsPublicHead", IsPublicHead, "Sub Demo() ' sets a=b", false},    // "=" in the comment
    {"IsPublicHead", IsPublicHead, "Sub Demo(ByVal privateCount As Long)", false},
    {"IsPublicHead", IsPublicHead, "Sub Demo() PRIVATE", false},
    {"IsPublicHead", IsPublicHead, "Private Sub Demo()", false},
    {"IsPublicHead", IsPublicHead, "Sub", false},
    {"IsPublicHead", IsPublicHead, "  Function  ", false},
    {"IsPublicHead", IsPublicHead, "Subroutine Demo()", false},
    {"IsPublicHead", IsPublicHead, "End Sub", false},
    {"IsCommentLine", IsCommentLine, "' note", true},
    {"IsCommentLine", IsCommentLine, " \t'indented note", true},
    {"IsCommentLine", IsCommentLine, "", false},
    {"IsCommentLine", IsCommentLine, "x = 1 ' trailing", false},
    {"IsBlockStart", IsBlockStart, "'++ types", true},
    {"IsBlockStart", IsBlockStart, " '++", false},
    {"IsBlockEnd", IsBlockEnd, "'--", true},
    {"IsBlockEnd", IsBlockEnd, "\t'--", false},
    {"IsLibraryInclude", IsLibraryInclude, "#Include Once \"C:\\Vetch3\\List\\List.inc\"", true},
    {"IsLibraryInclude", IsLibraryInclude, " #Include Once \"List.inc\"", false},
    {"IsLibraryInclude", IsLibraryInclude, "#include once \"List.inc\"", false},
    {"IsLibraryInclude", IsLibraryInclude, "#Include Once \"WIN32API.INC\"", false},
    {"IsLibraryInclude", IsLibraryInclude, "#Include Once \"List.inc\" 'after Vetch.inc", false},
    {"IsHaltOnError", IsHaltOnError, "%HaltOnError = 1", true},
    {"IsHaltOnError", IsHaltOnError, " %HaltOnError", false},
    {"HasMustInclude", HasMustInclude, "#Include Once \"a.inc\" '!!! must include !!!", true},
    {"HasMustInclude", HasMustInclude, "#Include Once \"a.inc\" '!!! Must Include !!!", false},
};

TEST(libbuild_LineRules, EachRuleAnswersItsTable) {
  for (const RuleCase& c : kRuleCases) {
    // The message rebuilds the call, as in IsPublicHead("Sub"), since the row's position in the
    // table is not printed.
    EXPECT_EQ(c.test(c.line), c.expected) << c.rule << "(\"" << c.line << "\")";
  }
}

TEST(libbuild_SourceText, ShrinkMergesInnerRunsAndDropsEnds) {
  // The inner run of blank, tab, blank counts as one run and becomes a single blank.
  EXPECT_EQ(ShrinkText("  a \t b  "), "a b");
  EXPECT_EQ(ShrinkText("\r\n\t "), "");
  EXPECT_EQ(ShrinkText("a\r\nb"), "a b");
  EXPECT_EQ(ShrinkText("x"), "x");
}

TEST(libbuild_SourceText, LowerShrunkUsesTheAnsiMapping) {
  // Byte C4 maps to E4, which plain ASCII lowering would leave alone. The escapes end before "r"
  // because it is no hex digit.
  EXPECT_EQ(LowerShrunk(" SUB\t\xC4rger "), "sub \xE4rger");
}

TEST(libbuild_SourceText, ReplaceAllScansWithoutOverlap) {
  // Four blanks hold two pairs, each replaced once. The result is not scanned again, so two blanks
  // remain where ShrinkText would leave one.
  EXPECT_EQ(ReplaceAll("a    b", "  ", " "), "a  b");
  EXPECT_EQ(ReplaceAll("x.inc.inc", ".inc", ".sll"), "x.sll.sll");
  EXPECT_EQ(ReplaceAll("none", "zz", "y"), "none");
}

}  // namespace
}  // namespace libbuild
