// The compile file, the declaration include file and the converted sample built from unit lines.
#include <gtest/gtest.h>

#include "generated_files.h"
#include "include_header.h"
#include "string_list.h"

namespace libbuild {
namespace {

using Lines = std::vector<std::string>;

// Feeds small units and samples to the generators and compares whole outputs line by line. Helpers
// load the lines into handle-based lists, call one builder and hand the result back as a vector,
// so expectations can be written as plain line sets. The include file is checked in two parts: its
// 45 header lines once, then the body through a case table that skips them. The compile file and
// converted samples are compared in full. The build time is a constant, so the dated header line
// comes out the same on every run.
const platform::LocalTime kBuildDay{2026, 3, 7, 9, 15, 0, 0};

Lines IncludeFile(const Lines& unit) {
  StringList in;
  StringList out;
  AddTexts(in.handle(), unit);
  BuildIncludeFile(in.handle(), kBuildDay, out.handle());
  return ListTexts(out.handle());
}

// The include file without its 45 header lines.
Lines IncludeBody(const Lines& unit) {
  const Lines file = IncludeFile(unit);
  // A file shorter than the header gives an empty body, because begin() + 45 would otherwise step
  // past the end; cases that expect a body then fail with a readable difference.
  return file.size() < 45 ? Lines{} : Lines(file.begin() + 45, file.end());
}

Lines ConvertedSample(const Lines& sample) {
  StringList list;
  AddTexts(list.handle(), sample);
  // The conversion edits the list in place, so the result is read back from the list that held the
  // sample.
  ConvertSample(list.handle());
  return ListTexts(list.handle());
}

TEST(libbuild_IncludeFile, HeaderHasItsFixedLinesAndTheBuildDate) {
  const Lines header = IncludeFileHeader(kBuildDay);
  // This must be an ASSERT: it ends the test before the indexes below, up to 44, could read past a
  // shorter header.
  ASSERT_EQ(header.size(), 45u);
  EXPECT_EQ(header[0], "'don't need to include this file unless it contains a required UDT");
  EXPECT_EQ(header[1], "'build date: 03-07-2026");
  EXPECT_EQ(header[2], "'errors added to log file in app folder: Exe.Path$+\"Vetch.log\"");
  EXPECT_EQ(header[3], "'public domain - use at own risk");
  EXPECT_EQ(header[4], "");
  EXPECT_EQ(header[5], "    'Naming Convention");
  EXPECT_EQ(header[6], "    '    Variable Types:");
  EXPECT_EQ(header[7], "    '        Bt = Byte");
  EXPECT_EQ(header[25], "    '        Wc = WString Character");
  EXPECT_EQ(header[26], "    '    Containers:");
  EXPECT_EQ(header[27], "    '        Str = String Buffer container");
  EXPECT_EQ(header[35], "    '        Tri = Tire Tree Containera - Radix Tree");
  EXPECT_EQ(header[43], "    '        DTre = Deep Tree");
  EXPECT_EQ(header[44], "");
}

TEST(libbuild_IncludeFile, UnitWithoutHeadsOrBlocksGivesTheHeaderAlone) {
  // None of these lines starts a declaration: "Function = 0" opens with the keyword but assigns a
  // result.
  EXPECT_EQ(IncludeFile({"' a unit", "Macro tagX = 1", "Function = 0", ""}),
            IncludeFileHeader(kBuildDay));
  EXPECT_EQ(IncludeFile({}), IncludeFileHeader(kBuildDay));
}

TEST(libbuild_IncludeFile, BodyCases) {
  struct Case {
    const char* what;
    Lines unit;
    Lines body;
  };
  // Each declaration or block in a body is preceded by an empty line. Copying a block does not
  // move the main cursor past it: for "'++", "Sub Demo()", "'--" the copy gives "Sub Demo()", then
  // the cursor meets the same line as a head and adds "Declare Sub Demo()". In the include file a
  // "List Ptr" parameter pList turns into hList As Long, and ThreadSafe is dropped.
  const Case cases[] = {
      {"comments under a head follow it; a blank line ends the run",
       {"Function LstCount(ByVal pList As List Ptr) ThreadSafe As Long", "  ' count of items",
        "' O(1)", "", "' not copied", "End Function"},
       {"", "Declare Function LstCount(ByVal hList As Long) As Long", "  ' count of items",
        "' O(1)"}},
      {"a block is copied without its markers",
       {"x", "'++", "Type Pair", "  a As Long", "End Type", "'--", "y"},
       {"", "Type Pair", "  a As Long", "End Type"}},
      {"a block without an end runs to the end of the unit",
       {"'++ open", "Type A", "End Type"},
       {"", "Type A", "End Type"}},
      {"a head inside a block is written twice; the end marker is a comment line under it",
       {"'++", "Sub Demo()", "'--"},
       {"", "Sub Demo()", "", "Declare Sub Demo()", "'--"}},
      {"a '++ comment under a head starts a block when the cursor reaches it",
       {"Sub Demo()", "'++", "Type T", "'--"},
       {"", "Declare Sub Demo()", "'++", "", "Type T"}},
      {"private and assigning lines are skipped",
       {"Sub Hidden() Private", "Function = 1", "Sub Shown()"},
       {"", "Declare Sub Shown()"}},
  };
  // EXPECT lets the remaining cases run after a mismatch, and the text in what tells which one
  // failed.
  for (const Case& c : cases) EXPECT_EQ(IncludeBody(c.unit), c.body) << c.what;
}

TEST(libbuild_CompileFile, FixedLinesThenOneDeclarationPerPublicHead) {
  StringList unit;
  StringList out;
  AddTexts(unit.handle(),
           {"' list unit", "Function LstNew() ThreadSafe As Long", "Function = 0",
            "Sub LstFree(ByVal pList As List Ptr) ThreadSafe", "Sub Helper Private"});
  // The path of the unit decides two lines: the #Include keeps it as given, while the #Compile
  // line moves it from Vetch3 to VetchSLL3 and turns List.inc into List.sll.
  BuildCompileFile(unit.handle(), "C:\\Vetch3\\List\\List.inc", out.handle());
  // Here ThreadSafe becomes common and "List Ptr" stays, unlike in the include file. The Sub line
  // has nothing after ThreadSafe, so it ends in a blank that the comparison requires.
  EXPECT_EQ(ListTexts(out.handle()),
            (Lines{"#Dim All", "#Compile SLL \"C:\\VetchSLL3\\List\\List.sll\"",
                   "#Include Once \"C:\\Vetch3\\List\\List.inc\"",
                   "Declare Function LstNew() common As Long",
                   "Declare Sub LstFree(ByVal pList As List Ptr) common "}));
}

TEST(libbuild_CompileFile, UnitWithoutHeadsGivesThreeLinesAndStaleOutputIsCleared) {
  StringList unit;
  StringList out;
  // A builder that only appended would leave this line ahead of the three expected ones.
  vetch::SsLstAdd(out.handle(), "left over from the unit before");
  // The extension is matched by letter case: ".INC" is not replaced, so ".sll" is added after it
  // and gives Name.INC.sll.
  BuildCompileFile(unit.handle(), "C:\\Vetch3\\List\\Name.INC", out.handle());
  EXPECT_EQ(ListTexts(out.handle()),
            (Lines{"#Dim All", "#Compile SLL \"C:\\VetchSLL3\\List\\Name.INC.sll\"",
                   "#Include Once \"C:\\Vetch3\\List\\Name.INC\""}));
}

TEST(libbuild_SampleConversion, Cases) {
  struct Case {
    const char* what;
    Lines sample;
    Lines converted;
  };
  // Removing a line must not skip the one that moves into its place, which is why one case has two
  // halt lines in a row and another has an include right after a halt line. Cutting at the
  // apostrophe keeps the three blanks before 'the list, so the link line ends in three blanks.
  const Case cases[] = {
      {"a halt line goes even first; the include after it is converted",
       {"%HaltOnError", "#Include Once \"C:\\Vetch3\\List\\List.inc\"", "x"},
       {"#Link  \"C:\\Vetch3\\List\\List.sll\"", "x"}},
      {"the comment is cut at the first apostrophe, the blanks before it stay",
       {"#Include Once \"List.inc\"   'the list 'again"},
       {"#Link  \"List.sll\"   "}},
      {"a must-include line is kept and followed by its link form",
       {"#Include Once \"Hash.inc\" '!!! must include !!!", "End"},
       {"#Include Once \"Hash.inc\" '!!! must include !!!", "#Link  \"Hash.sll\" ", "End"}},
      {"without a comment every .inc on the line changes",
       {"#Include Once \"a.inc\" b.inc"},
       {"#Link  \"a.sll\" b.sll"}},
      {"the system and library includes stay",
       {"#Include Once \"WIN32API.INC\"", "#Include Once \"C:\\Vetch3\\Vetch.inc\""},
       {"#Include Once \"WIN32API.INC\"", "#Include Once \"C:\\Vetch3\\Vetch.inc\""}},
      {"only first-column markers count",
       {" %HaltOnError", " #Include Once \"a.inc\"", "%HaltOnError", "%HaltOnError"},
       {" %HaltOnError", " #Include Once \"a.inc\""}},
      {"an empty sample stays empty", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ConvertedSample(c.sample), c.converted) << c.what;
}

}  // namespace
}  // namespace libbuild
