// GenerateTypedCopies over a temporary drive C:, with the library's log kept in the tree.
#include "generate_typed_copies.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "platform/fault.h"
#include "quill/alloc_fault.h"
#include "quill/errlog.h"
#include "quill/errlog_folder.h"
#include "typegen_tree.h"
#include "workbench_testing/scoped_env.h"

namespace typegen {
namespace {

// Line ends of every kind; a line without the word; two occurrences in one line; other spellings.
const std::string kTemplate =
    "' QuadQueueC: a queue of Quad values\r\n"
    "Class QuadQueueC\r"
    "  Instance items() As Quad\n"
    "  Method Push(ByVal v As Quad) ' QUAD and quad stay\r\n"
    "\r\n"
    "End Class";

// Spells out the result by hand instead of calling ReplaceWord, so a fault there cannot hide. It
// also fixes the line ends: the lone "\r" after the class line becomes "\r\n" and the last line
// gains one, while the lone "\n" stays as it was, inside its line.
std::string Expected(const std::string& type) {
  return "' " + type + "QueueC: a queue of " + type + " values\r\n" + "Class " + type +
         "QueueC\r\n" + "  Instance items() As " + type + "\n" + "  Method Push(ByVal v As " +
         type + ") ' QUAD and quad stay\r\n" +
         "\r\n"
         "End Class\r\n";
}

// Gives each test its own tree, mapped as drive C: so that the fixed template path leads into it,
// and sends the library's log there as well.
class TypeGenGenerate : public ::testing::Test {
 protected:
  TypeGenGenerate() { quill::fault::SetErrLogFolder(tree_.Root().string() + "/"); }
  // The faults and the log folder are set through free functions and not held by the fixture, so
  // they must be reset here or they would reach the next test.
  ~TypeGenGenerate() override {
    platform::fault::ClearFileFaults();
    quill::fault::ClearAllocationFaults();
    quill::fault::SetErrLogFolder({});
  }

  fs::path Copy(const std::string& type) const { return tree_.Samples() / (type + "QueueC.bas"); }
  std::string Log() const { return TypeGenTree::Read(tree_.Root() / "QuillErr.log"); }

  TypeGenTree tree_;
  // Must stay below `tree_`: its initializer reads the tree's path, and members are destroyed in
  // reverse, so the mapping ends before the tree does.
  workbench::testing::ScopedDrives drives_{"C=" + tree_.Drive().string()};
};

TEST_F(TypeGenGenerate, WritesOneCopyPerTypeWithEveryQuadReplaced) {
  TypeGenTree::Write(tree_.Samples() / "QuadQueueC.bas", kTemplate);
  // The old copy's text must vanish completely; any of it left behind the new text would break the
  // comparison.
  TypeGenTree::Write(Copy("Long"), "an older copy, longer than the new one will be ........");
  GenerateTypedCopies();
  std::map<std::string, std::string> expected = {{"QuadQueueC.bas", kTemplate}};
  for (const char* type : kTypeNames) expected[std::string(type) + "QueueC.bas"] = Expected(type);
  // The whole folder is compared, which also proves that the template is unchanged and that no
  // extra file appeared.
  EXPECT_EQ(tree_.SampleFiles(), expected);
  EXPECT_EQ(Log(), "");

  GenerateTypedCopies();  // a second run gives the same files
  EXPECT_EQ(tree_.SampleFiles(), expected);
}

TEST_F(TypeGenGenerate, TemplateNotReadInFullLeavesEveryCopyAlone) {
  const auto noTemplate = [] {};
  const auto emptyTemplate = [this] { TypeGenTree::Write(tree_.Samples() / "QuadQueueC.bas", ""); };
  const auto unreadableTemplate = [this] {
    TypeGenTree::Write(tree_.Samples() / "QuadQueueC.bas", kTemplate);
    platform::fault::FailFileOperationsFrom(2);  // the existence test passes, the read fails
  };
  const std::pair<std::function<void()>, const char*> cases[] = {
      {noTemplate, "StringArrayC:LoadTextFile:invalid file"},
      {emptyTemplate, ""},
      {unreadableTemplate, "StringArrayC:LoadTextFile:file error"},
  };
  for (const auto& [prepare, logged] : cases) {
    SCOPED_TRACE(logged);
    // Takes away the template of the case before, so that each case starts without one and
    // `prepare` alone decides what is there.
    fs::remove(tree_.Samples() / "QuadQueueC.bas");
    TypeGenTree::Write(Copy("Byte"), "keep me\r\n");
    const auto before = tree_.SampleFiles();
    prepare();
    // Counted after `prepare`, so only errors from the generation itself can make a difference.
    const std::uint64_t errors = quill::ErrorsReported();
    GenerateTypedCopies();
    platform::fault::ClearFileFaults();
    EXPECT_EQ(TypeGenTree::Read(Copy("Byte")), "keep me\r\n");
    // Extended is the last type and had no copy before, so a file here would mean the generation
    // went on despite the bad template.
    EXPECT_FALSE(fs::exists(Copy("Extended")));
    // An empty text marks the case that must log nothing: an empty template loads without an
    // error, and its line count of zero is what stops the generation.
    if (*logged != '\0') {
      EXPECT_EQ(quill::LastErrorReported(), logged);
    } else {
      EXPECT_EQ(quill::ErrorsReported(), errors);
    }
  }
}

TEST_F(TypeGenGenerate, AnUnwritableCopyIsLoggedAndTheOthersAreWritten) {
  TypeGenTree::Write(tree_.Samples() / "QuadQueueC.bas", kTemplate);
  fs::create_directory(Copy("Integer"));  // a folder where the copy should go
  GenerateTypedCopies();
  EXPECT_TRUE(fs::is_directory(Copy("Integer")));
  // Word comes right after Integer in the type order and Extended comes last, so together they
  // show that the loop goes on after a failed save.
  EXPECT_EQ(TypeGenTree::Read(Copy("Word")), Expected("Word"));
  EXPECT_EQ(TypeGenTree::Read(Copy("Extended")), Expected("Extended"));
  // Skips the first 22 characters of the log; the rest must be exactly one message, so no other
  // copy may have failed.
  EXPECT_EQ(Log().substr(22), "StringArrayC:SaveTextFile:file error\r\n");
}

TEST_F(TypeGenGenerate, ACopyThatCouldNotBeBuiltWholeIsNotWritten) {
  // The allocation count below depends on this template having exactly two lines; another line
  // count needs another sum.
  TypeGenTree::Write(tree_.Samples() / "QuadQueueC.bas", "Quad\r\nQuad\r\n");
  TypeGenTree::Write(Copy("Byte"), "keep me\r\n");
  // The heap's allocations: 3 arrays, 2 per type name, 2 per template line; then the Byte
  // copy's table and its first line; the next one is its second line.
  quill::fault::FailAllocations(3 + 2 * 10 + 2 * 2 + 2 + 1);
  // The sum is 30: 27 allocations come before the first copy, the 28th is the Byte copy's table,
  // the 29th its first line and the 30th its second.
  GenerateTypedCopies();
  EXPECT_EQ(TypeGenTree::Read(Copy("Byte")), "keep me\r\n");
  // The error count is taken anew for each type, so the failure in Byte does not hold back
  // Integer.
  EXPECT_EQ(TypeGenTree::Read(Copy("Integer")), "Integer\r\nInteger\r\n");
  EXPECT_EQ(Log().substr(22), "ItemSet:alloc fail\r\n");
}

}  // namespace
}  // namespace typegen
