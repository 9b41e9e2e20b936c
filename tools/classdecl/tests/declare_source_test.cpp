// classdecl on one source: the declaration file written, and the one left alone.
#include "declare_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "quill/alloc_fault.h"
#include "string_list_test_support.h"

namespace classdecl {
namespace {

using Strings = std::vector<std::string>;

// Gives each test a temporary drive T: with a List folder on the source and the output side, and
// an old declaration file for A. Tests write A.bas themselves, or leave it out, and then look at
// A.inc and the log.
class ClassDeclDeclareSource : public quill::test::LogTest {
 protected:
  void SetUp() override {
    LogTest::SetUp();
    std::filesystem::create_directories(drive_.Host("Quill/List"));
    std::filesystem::create_directories(drive_.Host("QuillSLL/List"));
    // The text "keep" tells the two outcomes apart: still there means nothing was saved, gone
    // means the file was replaced.
    ASSERT_TRUE(platform::WriteWholeFile("T:\\QuillSLL\\List\\A.inc", "keep\r\n"));
  }

  void Declare(std::string_view source) { DeclareSource(*sourceLines_, *outputLines_, source); }
  static std::string Read(std::string_view path) {
    std::string bytes;
    // A failed read is reported with its path but does not stop the test.
    EXPECT_TRUE(platform::ReadWholeFile(path, bytes)) << path;
    return bytes;
  }

  quill::test::TempDrive drive_;
  quill::Ref<quill::StringListI> sourceLines_ = quill::CreateStringList();
  quill::Ref<quill::StringListI> outputLines_ = quill::CreateStringList();
};

// The source's last line has no line break, yet End Class is still recognised and saved with one;
// x = 1 is dropped.
TEST_F(ClassDeclDeclareSource, WritesTheDeclarationFileOverTheOldOne) {
  ASSERT_TRUE(platform::WriteWholeFile("T:\\Quill\\List\\A.bas",
                                       "' A\r\nClass A\r\n  Method M()\r\n  x = 1\r\nEnd Class"));
  Declare("T:\\Quill\\List\\A.bas");
  EXPECT_EQ(Read("T:\\QuillSLL\\List\\A.inc"),
            "' A\r\n\r\n'Class A\r\n\r\n  Method M()\r\n\r\n'End Class\r\n");
  EXPECT_TRUE(LoggedMessages().empty());
}

// Having no comment is not a read error, so the old text is replaced by nothing, unlike with a
// missing source.
TEST_F(ClassDeclDeclareSource, SourceWithoutCommentsGivesAnEmptyFile) {
  ASSERT_TRUE(platform::WriteWholeFile("T:\\Quill\\List\\A.bas", "Class A\r\nEnd Class\r\n"));
  Declare("T:\\Quill\\List\\A.bas");
  EXPECT_EQ(Read("T:\\QuillSLL\\List\\A.inc"), "");
}

TEST_F(ClassDeclDeclareSource, MissingSourceLeavesTheDeclarationFileAlone) {
  Declare("T:\\Quill\\List\\A.bas");
  EXPECT_EQ(Read("T:\\QuillSLL\\List\\A.inc"), "keep\r\n");
  // Just the load error: DeclareSource returns before saving, so no second message follows.
  EXPECT_EQ(LoggedMessages(), Strings{"StringListC:LoadTextFile:invalid file"});
}

// A line that could not be stored makes the loaded lines less than the source.
TEST_F(ClassDeclDeclareSource, PartlyLoadedSourceLeavesTheDeclarationFileAlone) {
  ASSERT_TRUE(platform::WriteWholeFile("T:\\Quill\\List\\A.bas", "' A\r\n' B\r\n"));
  quill::fault::FailAllocations(2);  // the first line's value block
  Declare("T:\\Quill\\List\\A.bas");
  // Ends the injected failure before the checks, so that it cannot outlast the call under test.
  quill::fault::ClearAllocationFaults();
  EXPECT_EQ(Read("T:\\QuillSLL\\List\\A.inc"), "keep\r\n");
  // This single error raises the count that DeclareSource compares before and after loading, which
  // is enough to stop the save.
  EXPECT_EQ(LoggedMessages(), Strings{"ItemSet:alloc fail"});
}

TEST_F(ClassDeclDeclareSource, MissingOutputFolderIsLoggedAndCreatesNothing) {
  // Makes the source folder but not QuillSLL/Hash, so loading succeeds and the save is the step
  // that fails.
  std::filesystem::create_directories(drive_.Host("Quill/Hash"));
  ASSERT_TRUE(platform::WriteWholeFile("T:\\Quill\\Hash\\H.bas", "' H\r\n"));
  Declare("T:\\Quill\\Hash\\H.bas");
  EXPECT_FALSE(platform::FolderExists("T:\\QuillSLL\\Hash"));
  EXPECT_EQ(LoggedMessages(), Strings{"StringListC:SaveTextFile:file error"});
}

}  // namespace
}  // namespace classdecl
