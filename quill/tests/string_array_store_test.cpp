// StringArrayC stored form: Store and Restore, FileStore and FileRestore.
#include <gtest/gtest.h>

#include "array_helpers.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "quill/errlog.h"
#include "test_support.h"

namespace quill::test {
namespace {

// Checks the packed byte form of a string array, in memory and in files, and what an array holds
// after a restore goes wrong. Le32 builds the four-byte little-endian fields from which both the
// expected bytes and the malformed inputs are put together. The tests pack an array, restore it
// and compare elements, file bytes and log messages. Where file faults are set, they must be
// cleared again before a file is read back for comparison.
std::string Le32(std::int32_t v) {
  // Shifting the unsigned value brings in zero bits, so negative numbers come out in two's
  // complement: -2 gives FE FF FF FF.
  const auto u = static_cast<std::uint32_t>(v);
  return {char(u & 0xFF), char(u >> 8 & 0xFF), char(u >> 16 & 0xFF), char(u >> 24)};
}

class QuillStringArrayStoreTest : public LogTest {
 protected:
  // Runs even when an ASSERT leaves the test early, and before files_ is destroyed, so no fault
  // outlives its test.
  ~QuillStringArrayStoreTest() override { platform::fault::ClearFileFaults(); }
  TempTree files_{"quill-test"};
};

TEST_F(QuillStringArrayStoreTest, StoreWritesCountThenLengthAndBytesPerElement) {
  // An empty array packs to no bytes at all, not to a count of zero.
  EXPECT_EQ(CreateStringArray()->Store(), "");
  const std::string stored = ArrayOf({"A", "", "BC"})->Store();
  EXPECT_EQ(stored, Le32(3) + Le32(1) + "A" + Le32(0) + Le32(2) + "BC");
  // 4 for the count, then 4+1, 4+0 and 4+2 for the elements.
  EXPECT_EQ(stored.size(), 19u);
}

TEST_F(QuillStringArrayStoreTest, RestoreGivesBackEveryTextExactly) {
  // The explicit length keeps both zero bytes, which a plain literal would lose. 70000 does not
  // fit in 16 bits, so the third byte of the length field is used as well.
  const Texts texts = {"a\r\nb", "", std::string("\0\0", 2), "\xff", std::string(70000, 'q')};
  Ref<StringArrayI> array = ArrayOf(texts);
  const std::string stored = array->Store();
  array->Clear();
  array->Restore(stored);
  EXPECT_EQ(Elements(*array), texts);
  // Empty input is the packed form of an empty array, so it clears the elements and logs nothing.
  array->Restore("");
  EXPECT_EQ(array->Count(), 0);
  EXPECT_TRUE(LoggedMessages().empty());
}

TEST_F(QuillStringArrayStoreTest, MalformedDataKeepsTheElementsReadInFull) {
  struct Case {
    const char* what;
    std::string bytes;
    Texts restored;
    const char* logged;  // null: nothing
  };
  // An element counts only when its length and all its bytes are there. With a length of 9 and two
  // bytes left, the element is dropped, not shortened to "bc". The count is cut down to the
  // elements read, so a count of 3 with two whole elements gives two. A negative count is refused
  // by ReDim, hence the other method name in that message.
  const Case cases[] = {
      {"count 0", Le32(0), {}, nullptr},
      {"negative count", Le32(-2) + Le32(1) + "a", {}, "StringArrayC:ReDim:invalid count"},
      {"short count", std::string("\x01\x00", 2), {}, "StringArrayC:Restore:invalid count"},
      {"count past the data",
       Le32(3) + Le32(1) + "a" + Le32(1) + "b",
       {"a", "b"},
       "StringArrayC:Restore:invalid count"},
      {"huge count", Le32(0x7FFFFFFF) + Le32(1) + "a", {"a"}, "StringArrayC:Restore:invalid count"},
      {"length past the data",
       Le32(2) + Le32(1) + "a" + Le32(9) + "bc",
       {"a"},
       "StringArrayC:Restore:invalid count"},
      {"negative length",
       Le32(2) + Le32(0) + Le32(-1) + "bc",
       {""},
       "StringArrayC:Restore:invalid count"},
      {"cut inside a length",
       Le32(2) + Le32(1) + "a" + "\x01",
       {"a"},
       "StringArrayC:Restore:invalid count"},
      {"bytes after the last element", Le32(1) + Le32(1) + "a" + "rest", {"a"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetLog();
    // The old element shows that Restore discards the previous content even when the new bytes are
    // unusable.
    Ref<StringArrayI> array = ArrayOf({"old"});
    array->Restore(c.bytes);
    EXPECT_EQ(Elements(*array), c.restored);
    EXPECT_EQ(LoggedMessages(), c.logged ? Texts{c.logged} : Texts{});
  }
}

TEST_F(QuillStringArrayStoreTest, RestoreStopsAtTheFirstTextThatCannotBeStored) {
  const std::string stored = ArrayOf({"a", "b", "c"})->Store();
  Ref<StringArrayI> array = CreateStringArray();
  fault::FailAllocations(3);  // table, "a", then "b" fails
  array->Restore(stored);
  // The array keeps its full size of 3 here, unlike after malformed data. The single message and
  // the empty third element show that "c" is not tried once "b" has failed.
  EXPECT_EQ(Elements(*array), (Texts{"a", "", ""}));
  EXPECT_EQ(LoggedMessages(), Texts{"ItemSet:alloc fail"});
}

TEST_F(QuillStringArrayStoreTest, FileStoreReplacesTheWholeFileAndFileRestoreReadsIt) {
  const std::string path = files_.Path("test.data");
  // Longer than the 19 bytes stored next, so a leftover tail would show.
  files_.Write("test.data", std::string(100, 'x'));
  Ref<StringArrayI> array = ArrayOf({"A", "", "BC"});
  array->FileStore(path);
  EXPECT_EQ(files_.Read("test.data"), array->Store());
  array->Clear();
  array->FileRestore(path);
  EXPECT_EQ(Elements(*array), (Texts{"A", "", "BC"}));

  array->Clear();
  array->FileStore(path);  // an empty array leaves an empty file
  EXPECT_EQ(files_.Read("test.data"), "");
  // Gives the restore something to remove; an array that was already empty would prove nothing.
  array->Add("kept");
  array->FileRestore(path);
  EXPECT_EQ(array->Count(), 0);
  EXPECT_TRUE(LoggedMessages().empty());
}

TEST_F(QuillStringArrayStoreTest, FileFailuresAreLoggedAndLeaveTheArray) {
  Ref<StringArrayI> array = ArrayOf({"kept"});
  array->FileRestore(files_.Path("missing.data"));
  array->FileRestore(files_.Root());  // a folder is no file
  EXPECT_EQ(Elements(*array), Texts{"kept"});

  files_.Write("present.data", ArrayOf({"other"})->Store());
  platform::fault::FailFileOperationsFrom(2);  // the existence test passes, the read fails
  array->FileRestore(files_.Path("present.data"));
  platform::fault::ClearFileFaults();
  EXPECT_EQ(Elements(*array), Texts{"kept"});
  // The message is taken from the last reported error because the log file could not be written
  // while the fault was set.
  EXPECT_EQ(LastErrorReported(), "StringArrayC:FileRestore:file err");

  platform::fault::FailFileOperationsFrom(1);
  array->FileStore(files_.Path("present.data"));
  platform::fault::ClearFileFaults();
  EXPECT_EQ(LastErrorReported(), "StringArrayC:FileStore:file err");
  EXPECT_EQ(Elements(*array), Texts{"kept"});
  // The failed store must leave the earlier bytes in place, not a truncated file.
  EXPECT_EQ(files_.Read("present.data"), ArrayOf({"other"})->Store());

  // Only the first two failures reach the log; both "file err" messages were reported while file
  // operations were failing.
  EXPECT_EQ(LoggedMessages(), (Texts{"StringArrayC:FileRestore:invalid file",
                                     "StringArrayC:FileRestore:invalid file"}));
}

TEST_F(QuillStringArrayStoreTest, AReadOnlyFileIsNeitherStoredNorSavedOver) {
  const std::string path = files_.Path("locked.data");
  files_.Write("locked.data", "protected");
  // Without the attribute both writes would succeed and the test would say nothing, so it stops
  // here.
  ASSERT_TRUE(platform::SetAttributes(path, platform::kAttrReadOnly));
  Ref<StringArrayI> array = ArrayOf({"A"});
  array->FileStore(path);
  array->SaveTextFile(path);
  EXPECT_EQ(files_.Read("locked.data"), "protected");
  // The two methods word their messages differently, "file err" and "file error", and the
  // comparison is exact.
  EXPECT_EQ(LoggedMessages(),
            (Texts{"StringArrayC:FileStore:file err", "StringArrayC:SaveTextFile:file error"}));
}

}  // namespace
}  // namespace quill::test
