// The window-free rules of the main window: the file-type box, "files.txt", the folder rows and
// the start-up steps.
#include <gtest/gtest.h>

#include <platform/drives.h>
#include <platform/settings.h>

#include "file_type_box.h"
#include "folder_rows.h"
#include "list_file.h"
#include "replace_report.h"
#include "start_up.h"
#include "workbench_testing/test_tree.h"

namespace trovex::app {
namespace {

using platform::testing::DriveTreeTest;

TEST(FileTypeBox, EntriesFromThePatternList) {
  const struct {
    const char* patterns;
    std::vector<std::string> entries;
  } cases[] = {
      {"*.txt;*.log", {" log", " txt", "ASCII", " *.*"}},  // sorted, one blank in front
      {"*.txt", {}},                                       // no ";": no entries at all
      {"*.TXT;*.bas;*.Asm", {" Asm", " bas", " TXT", "ASCII", " *.*"}},  // sorted ignoring case
  };
  for (const auto& c : cases) EXPECT_EQ(FileTypeEntries(c.patterns), c.entries) << c.patterns;
  // 29 patterns give 31 entries: one for each pattern, then "ASCII" and " *.*". The main window's
  // test expects the same 31 in its box.
  EXPECT_EQ(FileTypeEntries("*.frm;*.txt;*.bas;*.bat;*.rem;*.rcf;*.reg;*.inf;*.ini;*.iss;*.vbp;"
                            "*.cpp;*.h;*.c;*.dpt;*.dpi;*.htm;*.html;*.xml;*.def;*.dsp;*.dsw;*.rc;"
                            "*.rtf;*.rtf_;*.rdt;*.vmi;*.vmu;*.inc")
                .size(),
            31u);
}

TEST(FileTypeBox, PatternsForChosenAndTypedTexts) {
  // The texts are passed without the blank that the entries carry in front. "ASCII" stands for the
  // whole list only when it is chosen from the box; a plain word gets "*." in front, and a text
  // with a star stays as it is.
  EXPECT_EQ(PatternForChosenType("ASCII", "*.a;*.b"), "*.a;*.b");
  EXPECT_EQ(PatternForChosenType("txt", "*.a;*.b"), "*.txt");
  EXPECT_EQ(PatternForChosenType("*.*", "*.a;*.b"), "*.*");
  EXPECT_EQ(PatternForTypedType("txt"), "*.txt");
  EXPECT_EQ(PatternForTypedType("ASCII"), "*.ASCII") << "no special meaning when typed";
  EXPECT_EQ(PatternForTypedType("a*b"), "a*b") << "a text with * is the pattern itself";
  EXPECT_EQ(TrimBlanks("  txt "), "txt");
}

TEST(ReplaceAllReport, NamesTheFilesLeftAloneAfterFertig) {
  EXPECT_EQ(ReplaceAllReport({}), "Fertig!");
  EXPECT_EQ(ReplaceAllReport({"a.txt", "sub\\b.txt"}),
            "Fertig!\r\n\r\nNicht ersetzt in 2 Dateien:\r\na.txt\r\nsub\\b.txt");
  std::vector<std::string> many;
  // Twelve names go past the limit of the report: f0 to f9 are listed and the other 12 - 10 = 2
  // are only counted in the last line. The heading still gives the full 12.
  for (int i = 0; i < 12; ++i) {
    std::string name = "f";  // appended: g++ 12 at -O3 warns falsely on "f" + std::to_string(i)
    name += std::to_string(i);
    many.push_back(name);
  }
  const std::string report = ReplaceAllReport(many);
  EXPECT_TRUE(report.starts_with("Fertig!\r\n\r\nNicht ersetzt in 12 Dateien:\r\nf0\r\n"));
  EXPECT_TRUE(report.ends_with("\r\nf9\r\nund 2 weitere")) << report;
}

TEST(ReplaceAllReport, StoppedRunNamesWhatWasRewrittenThenWhatWasLeft) {
  // Each group counts its own files, with "Datei" for one and "Dateien" for more. An empty group
  // is left out with its heading, as the second call shows.
  EXPECT_EQ(ReplaceStoppedReport({"a.txt"}, {"b.txt", "c.txt"}),
            "Abgebrochen!\r\n\r\nErsetzt in 1 Datei:\r\na.txt"
            "\r\n\r\nNicht ersetzt in 2 Dateien:\r\nb.txt\r\nc.txt");
  EXPECT_EQ(ReplaceStoppedReport({}, {"b.txt"}),
            "Abgebrochen!\r\n\r\nNicht ersetzt in 1 Datei:\r\nb.txt");
}

class ListFile : public DriveTreeTest {};

TEST_F(ListFile, TakesTheFirstFreeName) {
  tree.MakeFolder("C/Desk");
  // The folder is passed with its closing backslash. The number goes in front of the extension and
  // the first name has none: files.txt, files1.txt, files2.txt.
  EXPECT_EQ(FreeListFileName("C:\\Desk\\"), "C:\\Desk\\files.txt");
  tree.Write("C/Desk/files.txt", "x");
  EXPECT_EQ(FreeListFileName("C:\\Desk\\"), "C:\\Desk\\files1.txt");
  tree.Write("C/Desk/files1.txt", "x");
  // The bytes C3 84 are a capital Ä in UTF-8 and must arrive as the single byte E4, a small ä.
  // Lowering the case therefore has to cover more than the letters A to Z.
  const WrittenListFile written = WriteListFile("C:\\Desk\\", {"Alpha.TXT", "b\xC3\x84.bas", "c"});
  EXPECT_FALSE(written.error);
  EXPECT_EQ(written.name, "C:\\Desk\\files2.txt");
  EXPECT_EQ(tree.Read("C/Desk/files2.txt"), "alpha.txt\r\nb\xE4.bas\r\nc\r\n")
      << "lower case, 8-bit text, CR LF after every line";
  EXPECT_EQ(tree.Read("C/Desk/files.txt"), "x") << "nothing replaced";
}

TEST_F(ListFile, MissingFolderIsAnError) {
  // The name is filled in even when writing fails, so that the caller can say which file it was.
  const WrittenListFile written = WriteListFile("C:\\Gone\\", {"a.txt"});
  EXPECT_EQ(written.name, "C:\\Gone\\files.txt");
  EXPECT_TRUE(written.error);
  EXPECT_FALSE(tree.Exists("C/Gone"));
}

TEST_F(ListFile, DesktopFolderComesFromTheRegistry) {
  // A .reg text doubles each backslash, so the stored value is C:\Desk. DesktopFolder adds the
  // closing backslash that the list file functions are given above.
  tree.Write("config/registry.reg",
             "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\"
             "Explorer\\Shell Folders]\n\"Desktop\"=\"C:\\\\Desk\"\n");
  EXPECT_EQ(DesktopFolder(), "C:\\Desk\\");
}

class FolderRowsTest : public DriveTreeTest {};

TEST_F(FolderRowsTest, AncestorsThenSortedSubfolders) {
  tree.MakeFolder("C/Work/Src/beta");
  tree.MakeFolder("C/Work/Src/Alpha");
  // The hidden folder and the file are there to be missing from the rows: only visible subfolders
  // count.
  tree.MakeFolder("C/Work/Src/.hidden");
  tree.Write("C/Work/Src/file.txt", "x");
  std::vector<FolderRow> rows;
  // The path goes in with lower case and a closing backslash; the rows must take their spelling
  // from the disk.
  ASSERT_TRUE(FolderRows("c:\\work\\src\\", rows));
  std::vector<std::tuple<std::string, std::string, int, bool>> seen;
  for (const FolderRow& row : rows) seen.emplace_back(row.name, row.path, row.level, row.open);
  const std::vector<std::tuple<std::string, std::string, int, bool>> expected = {
      {"c:\\", "C:\\", 0, true},
      {"Work", "C:\\Work", 1, true},  // as the host spells them
      {"Src", "C:\\Work\\Src", 2, true},
      {"Alpha", "C:\\Work\\Src\\Alpha", 3, false},
      {"beta", "C:\\Work\\Src\\beta", 3, false},
  };
  EXPECT_EQ(seen, expected);
  // rows still holds the five rows of the first call, so this also shows that a failed call
  // empties it.
  EXPECT_FALSE(FolderRows("C:\\missing", rows));
  EXPECT_TRUE(rows.empty());
}

TEST(FolderRowsPath, NormalForm) {
  // Only the root of a drive ends in a backslash: "c:" gains one and "C:\a\" loses its own. The
  // drive letter becomes a capital and slashes are turned.
  const std::pair<const char*, const char*> cases[] = {
      {"c:", "C:\\"}, {"c:\\", "C:\\"}, {"C:\\a\\", "C:\\a"}, {"C:/a/b", "C:\\a\\b"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(NormalFolderPath(in), out) << in;
}

class StartUp : public DriveTreeTest {};

TEST_F(StartUp, CommandLineFolder) {
  tree.MakeFolder("C/Proj");
  tree.Write("C/Proj/a.txt", "x");
  // "vb4" names no folder here, though the same text picks the other program in IdePathFor.
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\Proj", "C:\\Proj"},
      {tree.Path("C/Proj"), "C:\\Proj"},  // a host path
      {"C:\\Proj\\a.txt", "C:\\Proj"},    // a file opens its folder
      {"C:\\Nowhere", ""},
      {"", ""},
      {"vb4", ""},
  };
  for (const auto& [line, folder] : cases) EXPECT_EQ(StartFolderFor(line), folder) << line;
}

TEST_F(StartUp, IdePathFromTheRegistry) {
  // One folder is stored without a closing backslash and the other with it; both must give a path
  // with exactly one before the program's name.
  tree.Write("config/registry.reg",
             "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\software\\microsoft\\visual basic\\5.0]\n"
             "\"installdir\"=\"C:\\\\VB5\"\n\n"
             "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\"
             "vb32.exe]\n\"path\"=\"C:\\\\VB4\\\\\"\n");
  // "vb4x" shows that the whole trimmed text is compared, not its beginning.
  const std::pair<const char*, const char*> cases[] = {
      {"", "C:\\VB5\\vb5.exe"},     {"C:\\Proj", "C:\\VB5\\vb5.exe"},
      {"vb4", "C:\\VB4\\vb32.exe"}, {"  VB4  ", "C:\\VB4\\vb32.exe"},
      {"vb4x", "C:\\VB5\\vb5.exe"},
  };
  for (const auto& [line, ide] : cases) EXPECT_EQ(IdePathFor(line), ide) << line;
}

TEST_F(StartUp, SettingsStepRunsOnce) {
  platform::SaveSetting("Seekwell", "StartUp", "old", "stale");
  SwitchStartUpSettings();
  EXPECT_EQ(platform::GetSetting("Seekwell", "startup", "old"), "") << "the section is removed";
  EXPECT_EQ(platform::GetSetting("Seekwell", "StartUp", "switched"), "1");
  // Saved after "switched" became "1", so the second call must leave it alone.
  platform::SaveSetting("Seekwell", "StartUp", "kept", "yes");
  SwitchStartUpSettings();
  EXPECT_EQ(platform::GetSetting("Seekwell", "StartUp", "kept"), "yes") << "only the first time";
}

}  // namespace
}  // namespace trovex::app
