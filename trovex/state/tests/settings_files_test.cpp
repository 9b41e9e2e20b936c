// ReadIniValue, the pattern list, DetermineLanguage, ReadUndoLimit and the encoding switch.
#include "trovex/settings_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "trovex/app_state.h"
#include "trovex/undo.h"
#include "workbench_testing/zlib_compress.h"

namespace trovex {
namespace {

using testing::SearchFolder;
using testing::TempTree;

// Runs the settings readers against real ini files in a temporary folder tree. The cases cover
// trimming, comment stripping, fallbacks and the order in which the program folder and its parent
// are searched. The language tests also control the locale variables, because the user's locale
// decides when no setting does.
TEST(ReadIniValueTest, GivesTheValueOrTheDefault) {
  TempTree tree;
  tree.Write("t.ini",
             "[s]\r\n"
             "plain =  spaced value  \r\n"
             "empty=\r\n"
             "commented=1033 ;\tEnglish\r\n"
             "tabbed=10\t31;x\r\n"
             "patterns=*.txt;*.log\r\n");
  const std::string file = tree.Path("t.ini");
  struct Case {
    std::string key;
    std::size_t size;
    std::string fileName;
    bool strip;
    std::string expected;
  };
  // With size 10 only nine characters of the "commented" value are read, which still include the
  // semicolon. In "tabbed" the cut leaves 10<tab>31, and removing the tab joins it to 1031.
  const Case cases[] = {
      {"plain", 1024, file, false, "spaced value"},
      {"plain", 7, file, false, "spaced"},  // the buffer keeps size - 1 characters
      {"empty", 1024, file, false, "fallback"},
      {"missing", 1024, file, false, "fallback"},
      {"commented", 10, file, true, "1033"},
      {"tabbed", 10, file, true, "1031"},
      {"patterns", 1024, file, false, "*.txt;*.log"},  // no stripping: ";" separates patterns
      {"plain", 1024, tree.Path("none.ini"), false, "fallback"},
      {"plain", 1024, tree.Root(), false, "fallback"},  // a folder is no settings file
      {"plain", 1024, "", false, "fallback"},
  };
  for (const Case& c : cases) {
    // The file says [s] and the call asks for "S", so section names must match regardless of case.
    EXPECT_EQ(ReadIniValue("S", c.key, "fallback", c.size, c.fileName, c.strip), c.expected)
        << c.key << " in " << c.fileName;
  }
}

TEST(ReadPatternListTest, ReadsTextroveIniOrFallsBackToTheBuiltInList) {
  TempTree tree;
  const std::string appFolder = SearchFolder(tree);
  // No textrove.ini exists yet, so the built-in list must come back.
  EXPECT_EQ(ReadPatternList(appFolder), kDefaultPatternList);
  tree.Write("textrove.ini", "[pattern]\r\npattern=*.txt;*.log\r\n");
  EXPECT_EQ(ReadPatternList(appFolder), "*.txt;*.log");
}

TEST(ReadDetectEncodingsTest, SettingsIniTurnsTheDetectionOff) {
  TempTree tree;
  const std::string appFolder = SearchFolder(tree) + "prog\\";
  tree.MakeFolder("prog");
  EXPECT_TRUE(ReadDetectEncodings(appFolder));
  // This file lies in the parent of the program folder, which has none of its own yet. The comment
  // must be stripped for the value to equal "0".
  tree.Write("settings.ini", "[settings]\r\ndetectencoding=0 ; Windows-1252 throughout\r\n");
  EXPECT_FALSE(ReadDetectEncodings(appFolder));
  // The program folder now has its own file, which must win over the parent's 0.
  tree.Write("prog/settings.ini", "[settings]\r\ndetectencoding=1\r\n");
  EXPECT_TRUE(ReadDetectEncodings(appFolder));
}

// Sets the locale variables for one test and puts them back after it.
class DetermineLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // LC_ALL and LC_MESSAGES take precedence over LANG, so they must be cleared for UseLocale to
    // have an effect.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* value = std::getenv(name);
      // An unset variable is stored as nullopt, so TearDown can tell it from one set to an empty
      // text. The value is copied because the pointer from getenv need not stay valid after
      // unsetenv.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(name);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }
  static void UseLocale(const char* locale) { ::setenv("LANG", locale, 1); }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DetermineLanguageTest, TheUserLocaleDecidesWithoutSettingsFile) {
  TempTree tree;
  const std::string appFolder = SearchFolder(tree) + "prog\\";
  tree.MakeFolder("prog");
  UseLocale("de_DE.UTF-8");
  EXPECT_EQ(DetermineLanguage(appFolder), kLanguageGerman);
  // A second German-speaking region checks that the match is not limited to de_DE.
  UseLocale("de_AT.UTF-8");
  EXPECT_EQ(DetermineLanguage(appFolder), kLanguageGerman);
  UseLocale("en_US.UTF-8");
  EXPECT_EQ(DetermineLanguage(appFolder), kLanguageEnglish);
}

TEST_F(DetermineLanguageTest, SettingsIniOverridesTheLocale) {
  TempTree tree;
  const std::string appFolder = SearchFolder(tree) + "prog\\";
  UseLocale("de_DE.UTF-8");
  // The locale is German here, so an English result can only come from the file.
  tree.Write("prog/settings.ini", "[settings]\r\nlanguage=1033 ; English\r\n");
  EXPECT_EQ(DetermineLanguage(appFolder), kLanguageEnglish);

  // An empty value in the program folder leaves the locale in charge: the parent is not read.
  UseLocale("en_US.UTF-8");
  tree.Write("prog/settings.ini", "[settings]\r\nlanguage=\r\n");
  tree.Write("settings.ini", "[settings]\r\nlanguage=1031\r\n");
  EXPECT_EQ(DetermineLanguage(appFolder), kLanguageEnglish);

  // Without a file in the program folder the parent's counts; a fraction is rounded.
  std::filesystem::remove(tree.Path("prog/settings.ini"));
  // The locale is still en_US, so German must come from the 1031 in the parent's file.
  EXPECT_EQ(DetermineLanguage(appFolder), kLanguageGerman);
  // 3078.6 rounds to 3079, which is in the German list; cutting off the fraction would give 3078
  // and English.
  tree.Write("settings.ini", "[settings]\r\nlanguage=3078.6\r\n");
  EXPECT_EQ(DetermineLanguage(appFolder), kLanguageGerman);
  tree.Write("settings.ini", "[settings]\r\nlanguage=German\r\n");
  // With a German locale, the English result shows that an unreadable setting does not fall back
  // to the locale.
  UseLocale("de_DE.UTF-8");
  EXPECT_EQ(DetermineLanguage(appFolder), kLanguageEnglish);  // not a number: 0
}

TEST(UndoLimit, IsReadFromSettingsInMegabytes) {
  TempTree tree;
  tree.Write("prog/settings.ini", "[settings]\r\nundosize=10 ; MiB\r\n");
  // 10 MiB shifted left by 20 bits is 10485760 bytes.
  EXPECT_EQ(ReadUndoLimit(tree.Root() + "\\prog\\"), std::uint64_t{10} << 20);
  tree.Write("prog/settings.ini", "[settings]\r\nundosize=lots\r\n");
  EXPECT_EQ(ReadUndoLimit(tree.Root() + "\\prog\\"), kDefaultUndoLimit);
  // The file exists but has no undosize, so the value is empty and the default applies.
  tree.Write("prog/settings.ini", "[settings]\r\nlanguage=1031\r\n");
  EXPECT_EQ(ReadUndoLimit(tree.Root() + "\\prog\\"), kDefaultUndoLimit);
}

}  // namespace
}  // namespace trovex
