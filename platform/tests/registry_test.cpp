// Registry values from the export-format file, and the desktop default.
#include "platform/registry.h"

#include <gtest/gtest.h>

#include "platform/drives.h"
#include "workbench_testing/test_tree.h"

namespace platform {
namespace {

using platform::testing::ScopedEnv;

constexpr const char* kDesktopKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

class Registry : public platform::testing::DriveTreeTest {
 protected:
  // The desktop default is looked up through these variables. Pointing two into the tree and
  // removing the third keeps the tester's own desktop folder out of the results.
  Registry()
      : home_("HOME", tree.Path("home")),
        xdgConfig_("XDG_CONFIG_HOME", tree.Path("xdg")),
        xdgDesktop_("XDG_DESKTOP_DIR", std::nullopt) {}

 private:
  ScopedEnv home_;
  ScopedEnv xdgConfig_;
  ScopedEnv xdgDesktop_;
};

TEST_F(Registry, ReadsStringValues) {
  // The text is escaped twice, once for C++ and once for the export format. "C:\\\\Tools" here is
  // C:\\Tools in the file and C:\Tools as the value. The first Path line has a single backslash in
  // the file on purpose.
  tree.Write("config/registry.reg",
             "Windows Registry Editor Version 5.00\r\n"
             "\r\n"
             "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Visual Basic\\5.0]\r\n"
             "\"InstallDir\"=\"C:\\\\Tools\\\\VB\\\\\"\r\n"
             "\"Quoted\"=\"say \\\"hi\\\"\"\r\n"
             "\"Count\"=dword:00000010\r\n"
             "@=\"default value\"\r\n"
             "; \"Comment\"=\"no\"\r\n"
             "\r\n"
             "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\"
             "vb32.exe]\r\n"
             "\"Path\"=\"C:\\VB4\"\r\n"
             "\"Path\"=\"C:\\\\VB4new\"\r\n"
             "\r\n"
             "[HKCU\\Software\\Mine]\r\n"
             "\"Name\"=\"\xC3\xA4rger\"\r\n");
  struct Case {
    RegistryRoot root;
    const char* key;
    const char* name;
    const char* expected;  // nullptr: not found
  };
  // Keys and names ignore case, a trailing backslash on the key is allowed, and an empty name
  // reads the "@" line. A dword is not a string, so Count is not found. Neither is a value of a
  // subkey when its parent is asked, nor one stored under another root. The short root HKCU in the
  // file stands for the current user.
  const Case cases[] = {
      {RegistryRoot::LocalMachine, "software\\microsoft\\visual basic\\5.0", "installdir",
       "C:\\Tools\\VB\\"},
      {RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Visual Basic\\5.0\\", "Quoted",
       "say \"hi\""},
      {RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Visual Basic\\5.0", "", "default value"},
      {RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Visual Basic\\5.0", "Count", nullptr},
      {RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Visual Basic\\5.0", "Comment", nullptr},
      {RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Visual Basic", "InstallDir", nullptr},
      {RegistryRoot::CurrentUser, "SOFTWARE\\Microsoft\\Visual Basic\\5.0", "InstallDir", nullptr},
      {RegistryRoot::LocalMachine,
       "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\vb32.exe", "path",
       "C:\\VB4new"},  // the later line wins; a single backslash stands for itself
      {RegistryRoot::CurrentUser, "software\\mine", "name", "\xE4rger"},  // UTF-8 → ANSI
  };
  for (const Case& c : cases) {
    // Starts with a text that no case expects, so a call that reports success without storing a
    // value fails the comparison.
    std::string value = "unset";
    const bool found = ReadRegistryString(c.root, c.key, c.name, value);
    EXPECT_EQ(found, c.expected != nullptr) << c.key << " " << c.name;
    if (found && c.expected) {
      EXPECT_EQ(value, c.expected) << c.key << " " << c.name;
    }
  }
}

TEST_F(Registry, ReadsUtf16Exports) {
  const std::string text =
      "Windows Registry Editor Version 5.00\r\n[HKEY_USERS\\x]\r\n\"v\"=\"\xE4\"\r\n";
  // FF FE is the byte order mark of little-endian UTF-16.
  std::string utf16 = "\xFF\xFE";
  // Each byte of the text is a code point below 256, so its UTF-16 unit is that byte followed by
  // zero. The byte E4 becomes E4 00, which is U+00E4 and is read back as the single ANSI byte E4.
  for (const char c : text) {
    utf16 += c;
    utf16 += '\0';
  }
  tree.Write("config/registry.reg", utf16);
  std::string value;
  ASSERT_TRUE(ReadRegistryString(RegistryRoot::Users, "x", "v", value));
  EXPECT_EQ(value, "\xE4");
}

TEST_F(Registry, DesktopDefaultsToTheXdgDesktopFolder) {
  std::string value;
  // The tree has neither a registry file nor a user-dirs.dirs yet, so the answer is the Desktop
  // folder under HOME.
  ASSERT_TRUE(ReadRegistryString(RegistryRoot::CurrentUser, kDesktopKey, "Desktop", value));
  EXPECT_EQ(value, ToWindowsPath(tree.Path("home/Desktop")));

  // The entry in this file replaces the plain default, with $HOME filled in. The other folder
  // listed here must not be picked up.
  tree.Write("xdg/user-dirs.dirs",
             "# written by xdg-user-dirs-update\n"
             "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
             "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
  ASSERT_TRUE(ReadRegistryString(RegistryRoot::CurrentUser, kDesktopKey, "desktop", value));
  EXPECT_EQ(value, ToWindowsPath(tree.Path("home/Schreibtisch")));

  // A value in the registry file outranks both defaults. This file also has the older header and
  // bare LF line ends.
  tree.Write("config/registry.reg", "REGEDIT4\n\n[HKEY_CURRENT_USER\\" + std::string(kDesktopKey) +
                                        "]\n\"Desktop\"=\"C:\\\\Users\\\\me\\\\Desktop\"\n");
  ASSERT_TRUE(ReadRegistryString(RegistryRoot::CurrentUser, kDesktopKey, "Desktop", value));
  EXPECT_EQ(value, "C:\\Users\\me\\Desktop");
  // The fallback covers the desktop only. Another name under the same key is not found unless the
  // registry file has it.
  EXPECT_FALSE(ReadRegistryString(RegistryRoot::CurrentUser, kDesktopKey, "Personal", value));
}

}  // namespace
}  // namespace platform
