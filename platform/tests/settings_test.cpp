// The per-user settings store.
#include "platform/settings.h"

#include <gtest/gtest.h>

#include "workbench_testing/test_tree.h"

namespace platform {
namespace {

// Checks the settings store both through its calls and through the bytes of config/settings.ini.
// The fixture gives each test a fresh tree with its own config folder, so no test sees another's
// values. Application and section names join into one header, such as [Seekwell\StartUp], with
// key=value lines below it.
class Settings : public platform::testing::DriveTreeTest {};

TEST_F(Settings, SavedValuesComeBackWhateverTheCaseOfTheNames) {
  EXPECT_EQ(GetSetting("Seekwell", "StartUp", "switched", "none"), "none");
  ASSERT_TRUE(SaveSetting("Seekwell", "StartUp", "switched", "1"));
  ASSERT_TRUE(SaveSetting("Seekwell", "Window", "left", "120"));
  EXPECT_EQ(GetSetting("SEEKWELL", "startup", "Switched"), "1");
  // Replaces the 1 saved above instead of adding a second key; the file read below still has the
  // spelling of the first save.
  ASSERT_TRUE(SaveSetting("seekwell", "STARTUP", "SWITCHED", "0"));
  EXPECT_EQ(GetSetting("Seekwell", "StartUp", "switched"), "0");
  EXPECT_EQ(GetSetting("Seekwell", "Window", "left"), "120");
  EXPECT_EQ(GetSetting("Other", "StartUp", "switched", "none"), "none");
  EXPECT_EQ(tree.Read("config/settings.ini"),
            "[Seekwell\\StartUp]\nswitched=0\n\n[Seekwell\\Window]\nleft=120\n");
}

TEST_F(Settings, ValuesAreKeptExactly) {
  // The fallback differs from each of these values, so the empty string must come back as stored
  // and not count as missing.
  for (const char* value : {"", "  padded  ", "\"quoted\"", "'single'", "a=b;c", "\xE4\xF6"}) {
    ASSERT_TRUE(SaveSetting("App", "Section", "key", value)) << value;
    EXPECT_EQ(GetSetting("App", "Section", "key", "fallback"), value);
  }
}

TEST_F(Settings, NamesAndValuesTheFileCannotHoldAreRefused) {
  EXPECT_FALSE(SaveSetting("App", "Section", "key", "two\nlines"));
  EXPECT_FALSE(SaveSetting("App", "Sec]tion", "key", "v"));
  EXPECT_FALSE(SaveSetting("App", "Section", "k=y", "v"));
  EXPECT_FALSE(SaveSetting("App", "Section", "", "v"));
  EXPECT_FALSE(SaveSetting("App\r", "Section", "key", "v"));
  EXPECT_EQ(GetSetting("App", "Section", "key", "none"), "none");
}

TEST_F(Settings, DeletingASectionLeavesTheOthers) {
  tree.Write("config/settings.ini", "; my settings\n[App\\Keep]\na=1\n[App\\Drop]\nb=2\n");
  EXPECT_TRUE(DeleteSettingSection("app", "drop"));
  // The section is already gone, so a second delete reports false, as for one that never existed.
  EXPECT_FALSE(DeleteSettingSection("App", "Drop"));
  EXPECT_FALSE(DeleteSettingSection("App", "Never"));
  EXPECT_EQ(GetSetting("App", "Drop", "b", "gone"), "gone");
  EXPECT_EQ(GetSetting("App", "Keep", "a"), "1");
  EXPECT_EQ(tree.Read("config/settings.ini"), "; my settings\n[App\\Keep]\na=1\n");
}

// Uses a bare tree because the fixture would already have made the config folder.
TEST(SettingsStore, NoFileYet) {
  platform::testing::TempTree tree;
  platform::testing::ScopedEnv config("WORKBENCH_CONFIG_DIR", tree.Path("new/config"));
  EXPECT_FALSE(DeleteSettingSection("App", "Section"));
  EXPECT_TRUE(SaveSetting("App", "Section", "key", "v"));  // the folder is made
  EXPECT_EQ(GetSetting("App", "Section", "key"), "v");
}

}  // namespace
}  // namespace platform
