// The caption and tool-tip tables.
#include "trovex/captions.h"

#include <gtest/gtest.h>

#include "trovex/app_state.h"

namespace trovex {
namespace {

// Checks the caption and tool-tip lookups, which take a language, a control name and, for some, a
// window name and an index. Known controls must give the exact text of the language, and controls
// without a text must give an empty string.
TEST(CaptionsTest, GiveTheTextOfTheLanguageOrNothing) {
  EXPECT_EQ(ButtonCaption(kLanguageGerman, "cmdAll"), "In allen Dateien ersetzen");
  EXPECT_EQ(ButtonCaption(kLanguageEnglish, "cmdEnd"), "Close");
  EXPECT_EQ(ButtonCaption(kLanguageGerman, "cmdPrint"), "");  // shows a picture
  EXPECT_EQ(CheckBoxCaption(kLanguageGerman, "Check4"), "Groß/Kleinschreibung beachten");
  EXPECT_EQ(CheckBoxCaption(kLanguageEnglish, "Check4"), "Search case sensitiv");
  EXPECT_EQ(CheckBoxCaption(kLanguageEnglish, "Check1"), "");
  // The index tells controls of the same name apart: here 1 is the replacement label and 0 the
  // search label.
  EXPECT_EQ(LabelCaption(kLanguageGerman, "Label1", 1), "Ersetzen durch:");
  EXPECT_EQ(LabelCaption(kLanguageEnglish, "Label1", 0), "Search for:");
  EXPECT_EQ(LabelCaption(kLanguageGerman, "Label3", -1), "");
}

TEST(CaptionsTest, ToolTipsDependOnTheWindow) {
  EXPECT_EQ(ButtonToolTip(kLanguageGerman, "Anzeige", "Command1", 2), "Nächstes");
  EXPECT_EQ(ButtonToolTip(kLanguageEnglish, "Anzeige", "Command1", 7), "About...");
  // The same button name has a tip in this window but none in "Anzeige", as the last check shows.
  EXPECT_EQ(ButtonToolTip(kLanguageGerman, "Dateifrm", "cmdEnd", -1), "Programm schließen");
  EXPECT_EQ(ButtonToolTip(kLanguageEnglish, "Dateifrm", "cmdPrint", -1), "Write list");
  EXPECT_EQ(ButtonToolTip(kLanguageGerman, "Dateifrm", "cmdAll", -1), "");
  EXPECT_EQ(ButtonToolTip(kLanguageGerman, "Anzeige", "cmdEnd", -1), "");
  // Any other language number gets English.
  EXPECT_EQ(ButtonCaption(1033, "cmdSearch"), "Search");
}

}  // namespace
}  // namespace trovex
