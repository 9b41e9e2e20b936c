// StringListC: CR LF text, text files and folder listings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fault.h"
#include "platform/files.h"
#include "quill/errlog.h"
#include "quill/string_list.h"
#include "string_list_test_support.h"

namespace quill {
namespace {

using test::ListOf;
using test::Values;
using Strings = std::vector<std::string>;

// Checks a string list against text: splitting and joining at CR LF, loading and saving text
// files, and listing folders. Each test gets its own temporary drive T:, fills it through Write
// and looks at the result through Read or the list's values. Lists usually begin with an old
// value, which shows whether an operation replaced the content or left it alone. That differs by
// operation and by the point of failure, so callers cannot assume either.
class StringListText : public test::LogTest {
 protected:
  void TearDown() override {
    platform::fault::ClearFileFaults();
    LogTest::TearDown();
  }

  // A function that returns a value cannot use ASSERT, so a failed read is recorded and the test
  // goes on with the bytes it has.
  static std::string Read(std::string_view path) {
    std::string bytes;
    EXPECT_TRUE(platform::ReadWholeFile(path, bytes)) << path;
    return bytes;
  }
  // A failed ASSERT leaves only this helper; the calling test carries on.
  static void Write(std::string_view path, std::string_view bytes) {
    ASSERT_TRUE(platform::WriteWholeFile(path, bytes)) << path;
  }

  test::TempDrive drive_;
};

TEST_F(StringListText, FromTextSplitsAtCrLfWithoutATrailingEmptyValue) {
  // Only the pair CR LF splits. "\n\r" is the wrong order and stays content, as do single CR and
  // LF. A final CR LF adds no empty value, yet a text of just CR LF gives one.
  const struct {
    std::string text;
    Strings values;
  } kCases[] = {
      {"", {}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\r\n", {"a"}},
      {"x", {"x"}},
      {"a\r\nb", {"a", "b"}},
      {"\r\n", {""}},
      {"a\rb\nc\n\r", {"a\rb\nc\n\r"}},
      {std::string("\0\r\n\0", 4), {std::string(1, '\0'), std::string(1, '\0')}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    Ref<StringListI> list = ListOf({"old"});
    list->FromText(c.text);
    EXPECT_EQ(Values(*list), c.values);
    EXPECT_EQ(list->Count(), static_cast<int>(c.values.size()));
  }
}

TEST_F(StringListText, ToTextEndsEveryValueWithCrLf) {
  EXPECT_EQ(ListOf({"a", "", "b"})->ToText(), "a\r\n\r\nb\r\n");
  EXPECT_EQ(CreateStringList()->ToText(), "");
  Ref<StringListI> list = CreateStringList();
  // This text comes back unchanged only because it ends with CR LF; "a\r\nb" would gain one at the
  // end.
  list->FromText("a\r\n\r\nb\r\n");
  EXPECT_EQ(list->ToText(), "a\r\n\r\nb\r\n");
}

TEST_F(StringListText, LoadTextFileReadsLinesAsTheLineInputDoes) {
  // On loading, a CR alone ends a line, while an LF alone is content. Byte 0x1A ends the input for
  // good, so the complete lines after it are dropped too. The literal is split because "c" would
  // otherwise be read as part of the hex escape.
  const struct {
    std::string content;
    Strings values;
  } kCases[] = {
      {"a\r\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\nb\n", {"a\nb\n"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"", {}},
      {"a\r\nb\x1a"
       "c\r\nd",
       {"a", "b"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.content);
    Write("T:\\lines.txt", c.content);
    Ref<StringListI> list = ListOf({"old"});
    list->LoadTextFile("T:\\lines.txt");
    EXPECT_EQ(Values(*list), c.values);
  }
  EXPECT_TRUE(LoggedMessages().empty());
}

TEST_F(StringListText, LoadTextFileOfNoFileKeepsTheValues) {
  std::filesystem::create_directory(drive_.Host("folder"));
  Write("T:\\a*.txt", "a\r\n");  // the host allows the name; a lookup with wildcards never does
  // A missing file, a folder and two patterns are refused alike. The file really named "a*.txt"
  // does not help, as the check rejects wildcards first.
  for (const char* path : {"T:\\missing.txt", "T:\\folder", "T:\\a*.txt", "T:\\a?.txt"}) {
    SCOPED_TRACE(path);
    ResetLog();
    Ref<StringListI> list = ListOf({"kept"});
    list->LoadTextFile(path);
    EXPECT_EQ(Values(*list), Strings{"kept"});
    EXPECT_EQ(LoggedMessages(), Strings{"StringListC:LoadTextFile:invalid file"});
  }
}

TEST_F(StringListText, LoadTextFileReadFailureLeavesTheListCleared) {
  Write("T:\\lines.txt", "a\r\nb\r\n");
  Ref<StringListI> list = ListOf({"old"});
  const std::uint64_t errorsBefore = ErrorsReported();
  // The existence test passes, the read fails (and so does the log's own write).
  platform::fault::FailFileOperationsFrom(2);
  list->LoadTextFile("T:\\lines.txt");
  platform::fault::ClearFileFaults();
  // The list is cleared once the file is found and before it is read, so "old" is lost, unlike
  // with a missing file.
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(ErrorsReported(), errorsBefore + 1);
}

TEST_F(StringListText, SaveTextFileReplacesTheFileWithCrLfLines) {
  Write("T:\\out.txt", "a much longer old content\r\n");
  Ref<StringListI> list = ListOf({"a", "", "b"});
  // Sets a cursor to show that saving takes it away; a caller that needs it must set it again.
  list->First();
  list->SaveTextFile("T:\\out.txt");
  EXPECT_EQ(Read("T:\\out.txt"), "a\r\n\r\nb\r\n");
  EXPECT_FALSE(list->IsCursor());

  CreateStringList()->SaveTextFile("T:\\empty.txt");
  // Saving an empty list still creates the file, and Read would fail if it did not.
  EXPECT_EQ(Read("T:\\empty.txt"), "");

  Ref<StringListI> back = CreateStringList();
  back->LoadTextFile("T:\\out.txt");
  EXPECT_EQ(Values(*back), (Strings{"a", "", "b"}));
  EXPECT_TRUE(LoggedMessages().empty());
}

TEST_F(StringListText, SaveTextFileFailuresLogFileErrorAndKeepTheOldFile) {
  Write("T:\\locked.txt", "old\r\n");
  ASSERT_TRUE(platform::SetAttributes("T:\\locked.txt", platform::kAttrReadOnly));
  Write("T:\\out.txt", "old\r\n");
  // One path fails because its folder is missing, the other because the file is read-only.
  for (const char* path : {"T:\\nowhere\\out.txt", "T:\\locked.txt"}) {
    SCOPED_TRACE(path);
    ResetLog();
    Ref<StringListI> list = ListOf({"new"});
    list->SaveTextFile(path);
    EXPECT_EQ(Values(*list), Strings{"new"});
    EXPECT_EQ(LoggedMessages(), Strings{"StringListC:SaveTextFile:file error"});
  }
  // A failing disk: the log cannot be written either, but the error is reported.
  const std::uint64_t errorsBefore = ErrorsReported();
  // Even the first file operation fails, and the existing file must keep its content.
  platform::fault::FailFileOperationsFrom(1);
  ListOf({"new"})->SaveTextFile("T:\\out.txt");
  platform::fault::ClearFileFaults();
  EXPECT_EQ(ErrorsReported(), errorsBefore + 1);
  // A failed save must not create the missing folder on the way.
  EXPECT_FALSE(platform::FolderExists("T:\\nowhere"));
  EXPECT_EQ(Read("T:\\locked.txt"), "old\r\n");
  EXPECT_EQ(Read("T:\\out.txt"), "old\r\n");
}

TEST_F(StringListText, FolderListingsHoldMatchingPlainFiles) {
  // A folder whose name matches the pattern, to show that listings leave folders out.
  std::filesystem::create_directories(drive_.Host("src/sub.bas"));
  // "A.BAS" must match "*.bas" despite its case, while ".hidden.bas" must be left out although its
  // ending fits.
  for (const char* name : {"b.bas", "A.BAS", "c.txt", ".hidden.bas"}) {
    Write(std::string("T:\\src\\") + name, "x");
  }
  // Takes a copy and sorts it, so the tests do not depend on the order of the listing. Capitals
  // sort before small letters, which puts "A.BAS" first.
  auto sorted = [](Strings values) {
    std::sort(values.begin(), values.end());
    return values;
  };
  Ref<StringListI> list = CreateStringList();
  list->FolderFiles("T:\\src", "*.bas");
  EXPECT_EQ(sorted(Values(*list)), (Strings{"A.BAS", "b.bas"}));

  // None, one or three trailing backslashes must all give paths with a single separator.
  for (const char* folder : {"T:\\src", "T:\\src\\", "T:\\src\\\\\\"}) {
    SCOPED_TRACE(folder);
    // The list still holds the previous listing here, so each call must replace it and not append.
    list->FolderPaths(folder, "*.bas");
    EXPECT_EQ(sorted(Values(*list)), (Strings{"T:\\src\\A.BAS", "T:\\src\\b.bas"}));
  }
  list->FolderPaths("T:\\src", "c.???");
  EXPECT_EQ(Values(*list), Strings{"T:\\src\\c.txt"});
  EXPECT_TRUE(LoggedMessages().empty());
}

TEST_F(StringListText, FolderListingOfNoFolderEmptiesTheList) {
  Write("T:\\file.txt", "x");
  const struct {
    const char* operation;
    // A pointer to member lets the same checks run on both listing methods.
    void (StringListI::*call)(std::string_view, std::string_view);
  } kCases[] = {{"FolderFiles", &StringListI::FolderFiles},
                {"FolderPaths", &StringListI::FolderPaths}};
  for (const auto& c : kCases) {
    // A plain file given as the folder is refused just like a folder that does not exist.
    for (const char* folder : {"T:\\missing", "T:\\file.txt"}) {
      SCOPED_TRACE(std::string(c.operation) + " " + folder);
      ResetLog();
      Ref<StringListI> list = ListOf({"old"});
      ((*list).*c.call)(folder, "*.*");
      // The list ends up empty even though nothing could be listed, while loading from a missing
      // file keeps the values.
      EXPECT_EQ(list->Count(), 0);
      EXPECT_EQ(LoggedMessages(),
                Strings{std::string("StringListC:") + c.operation + ":invalid folder"});
    }
  }
}

}  // namespace
}  // namespace quill
