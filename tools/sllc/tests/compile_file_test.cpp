// The compile-file grammar the stand-in compiler accepts and the errors it names.
#include <gtest/gtest.h>

#include "compile_file.h"

namespace sllc {
namespace {

// Passes lists of lines straight to ParseCompileFile, so no file or drive is involved. One test
// parses a complete compile file and checks the parts it yields; the other runs a table of broken
// inputs and compares each message in full.
TEST(sllc_CompileFile, ReadsUnitIncludesAndExports) {
  CompileFile file;
  std::string error;
  ASSERT_TRUE(ParseCompileFile(
      {"#Dim All", "#Compile SLL \"C:\\VetchSLL3\\List\\List.sll\"", "",
       "#Include Once \"C:\\Vetch3\\List\\List.inc\"", "' exports",
       "Declare Function LstNew() common As Long", "Declare Sub LstFree(ByVal p As Long) common ",
       "Declare Sub Outside Lib \"x.dll\" ()"},
      file, error))
      << error;
  EXPECT_EQ(file.unitPath, "C:\\VetchSLL3\\List\\List.sll");
  EXPECT_EQ(file.includes, std::vector<std::string>{"C:\\Vetch3\\List\\List.inc"});
  ASSERT_EQ(file.exports.size(), 2u);
  EXPECT_EQ(file.exports[0].name, "LstNew");
  EXPECT_EQ(file.exports[0].line, 6);
  EXPECT_EQ(file.exports[1].name, "LstFree");
  EXPECT_EQ(file.exports[1].declaration, "Declare Sub LstFree(ByVal p As Long) common ");
}

// Parsing stops at the first bad line, and the message carries that line's number. A missing
// #Compile SLL line can be known only after the last line, so that message has no number, and
// empty input gives it too. "#Include Once" without a path still counts as an include, through the
// shorter "#include " prefix. In "Declare Sub (x) common" the parenthesis comes where the name
// should start, which leaves the name empty.
TEST(sllc_CompileFile, BadInputNamesTheProblem) {
  const struct {
    std::vector<std::string> lines;
    const char* error;
  } cases[] = {
      {{"#Dim All"}, "no #Compile SLL line"},
      {{}, "no #Compile SLL line"},
      {{"#Compile SLL \"a.sll\"", "#Compile SLL \"b.sll\""}, "line 2: a second #Compile SLL line"},
      {{"#Compile SLL a.sll"}, "line 1: #Compile SLL needs a quoted file name"},
      {{"#Compile SLL \"\""}, "line 1: #Compile SLL needs a quoted file name"},
      {{"#Compile SLL \"a.sll\"", "#Include Once"}, "line 2: #Include needs a quoted file name"},
      {{"#Compile SLL \"a.sll\"", "Declare Sub (x) common"},
       "line 2: declaration without a procedure name"},
      {{"#Compile SLL \"a.sll\"", "x = 1"}, "line 2: unexpected text: x = 1"},
  };
  for (const auto& c : cases) {
    CompileFile file;
    std::string error;
    EXPECT_FALSE(ParseCompileFile(c.lines, file, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace sllc
