// StringListC: the packed form in strings and files, and restoring damaged or hostile data.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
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

// Checks the packed form of a string list, in memory and in files, and how far a restore gets with
// damaged bytes. Le32 builds little-endian fields, from which a table of exact damage cases is
// composed. A randomized test adds thousands of damaged stores and checks limits that must hold
// whatever the damage. The file tests work on a temporary drive T: and compare whole files with
// what Store returns.
std::string Le32(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  return {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
          static_cast<char>((bits >> 16) & 0xFF), static_cast<char>(bits >> 24)};
}

class StringListStore : public test::LogTest {
 protected:
  void TearDown() override {
    // Faults go first, so that the base class tears down with file operations working again.
    platform::fault::ClearFileFaults();
    LogTest::TearDown();
  }
};

TEST_F(StringListStore, StoreWritesCountThenLengthAndBytesOfEachValue) {
  EXPECT_EQ(ListOf({"a", "", "bc"})->Store(),
            Le32(3) + Le32(1) + "a" + Le32(0) + Le32(2) + "bc");  // 19 bytes
  // An empty list packs to no bytes, not to a zero count.
  EXPECT_EQ(CreateStringList()->Store(), "");
}

TEST_F(StringListStore, RestoreGivesBackWhatStoreTook) {
  // The zero bytes need the explicit length. 300 does not fit in one byte, so its length field is
  // 2C 01 00 00 and the second byte is tested too.
  const Strings kValues = {"a", "", std::string("\0x\0", 3), "\r\n", std::string(300, '\xFF')};
  Ref<StringListI> source = CreateStringList();
  for (const std::string& value : kValues) source->Add(value);
  Ref<StringListI> copy = ListOf({"old"});
  copy->Restore(source->Store());
  EXPECT_EQ(Values(*copy), kValues);

  copy->Restore("");
  EXPECT_EQ(copy->Count(), 0);
  EXPECT_TRUE(LoggedMessages().empty());
}

// Damaged data is read up to the first value that is not whole, never past its end.
TEST_F(StringListStore, RestoreOfDamagedDataKeepsTheWholeValuesBeforeTheDamage) {
  // A length of 5 with two bytes left drops the value entirely and does not give "ab". A huge
  // count still yields the one whole value, then reports the shortage. Zero and negative counts
  // both mean no values and log nothing, unlike the string array, which reports a negative count.
  // Bytes after the last counted value are ignored.
  const struct {
    const char* what;
    std::string packed;
    Strings values;
    bool logged;
  } kCases[] = {
      {"count cut short", std::string("\x01\0\0", 3), {}, true},
      {"second length missing", Le32(2) + Le32(1) + "a", {"a"}, true},
      {"length cut short", Le32(2) + Le32(1) + "a" + std::string("\x01\0", 2), {"a"}, true},
      {"length past the end", Le32(1) + Le32(5) + "ab", {}, true},
      {"negative length", Le32(1) + Le32(-1) + "ab", {}, true},
      {"huge count", Le32(0x7FFFFFFF) + Le32(1) + "a", {"a"}, true},
      {"count of zero with more data", Le32(0) + Le32(1) + "a", {}, false},
      {"negative count", Le32(-5) + Le32(1) + "a", {}, false},
      {"bytes after the last value", Le32(1) + Le32(1) + "a" + "junk", {"a"}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ResetLog();
    Ref<StringListI> list = ListOf({"old"});
    list->Restore(c.packed);
    EXPECT_EQ(Values(*list), c.values);
    // One message serves both kinds of damage, whether the count or a length is at fault.
    EXPECT_EQ(LoggedMessages(),
              c.logged ? Strings{"StringListC:Restore:invalid count"} : Strings{});
  }
}

// Stores of random lists, cut short or with random bytes changed, restored from a buffer of
// exactly their size (so that the sanitizer sees any read past the end). A restore can never
// make more values than the data has room for four-byte lengths.
TEST_F(StringListStore, RestoreOfRandomlyDamagedStoresStaysInsideTheData) {
  // The fixed seed repeats the same rounds on each run with the same library, so a failing round
  // can be reproduced.
  std::mt19937 random(20261215);
  auto below = [&random](std::size_t n) {
    // Gives 0 to n - 1. For n of 0 it gives 0, since n - 1 would wrap round to the largest size.
    return std::uniform_int_distribution<std::size_t>(0, n == 0 ? 0 : n - 1)(random);
  };
  Ref<StringListI> source = CreateStringList();
  Ref<StringListI> target = CreateStringList();
  for (int round = 0; round < 3000; ++round) {
    source->Clear();
    // Up to seven values of up to eleven arbitrary bytes, so empty lists and empty values occur as
    // well.
    const std::size_t values = below(8);
    for (std::size_t i = 0; i < values; ++i) {
      std::string value(below(12), '\0');
      for (char& byte : value) byte = static_cast<char>(below(256));
      source->Add(value);
    }
    std::string packed = source->Store();
    const bool cut = round % 2 == 0;
    if (cut) {
      // The added 1 lets the new length be anything from nothing to the full size, so some rounds
      // restore an undamaged store.
      packed.resize(below(packed.size() + 1));
    } else {
      // One to four bytes are overwritten. An empty list packs to nothing, and then there is no
      // byte to change.
      for (std::size_t flips = below(4) + 1; flips > 0 && !packed.empty(); --flips) {
        packed[below(packed.size())] = static_cast<char>(below(256));
      }
    }
    const auto exact = std::make_unique<char[]>(packed.size() + 1);
    std::copy(packed.begin(), packed.end(), exact.get());
    target->Restore(std::string_view(exact.get(), packed.size()));
    // For example, 19 bytes allow at most four values.
    ASSERT_LE(static_cast<std::size_t>(target->Count()), packed.size() / 4);
    // Overwritten bytes may alter a length or a value, so only cut stores can be compared with the
    // source.
    if (cut) {
      // A cut store gives back a leading run of the values.
      const Strings restored = Values(*target);
      const Strings original = Values(*source);
      // Must come before the comparison below, which reads as many source values as were restored.
      ASSERT_LE(restored.size(), original.size());
      ASSERT_TRUE(std::equal(restored.begin(), restored.end(), original.begin()));
    }
  }
}

TEST_F(StringListStore, FileStoreAndFileRestoreKeepThePackedFormAsTheWholeFile) {
  test::TempDrive drive;
  Ref<StringListI> source = ListOf({"a", "", "bc"});
  // Longer than the 19 bytes stored over it, so a leftover tail would show.
  ASSERT_TRUE(platform::WriteWholeFile("T:\\list.dat", std::string(100, 'x')));
  source->FileStore("T:\\list.dat");
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile("T:\\list.dat", bytes));
  EXPECT_EQ(bytes, source->Store());

  Ref<StringListI> copy = ListOf({"old"});
  copy->FileRestore("T:\\list.dat");
  EXPECT_EQ(Values(*copy), (Strings{"a", "", "bc"}));

  CreateStringList()->FileStore("T:\\empty.dat");
  EXPECT_EQ(platform::FileLength("T:\\empty.dat"), 0);
  // The copy holds three values at this point, so a count of 0 shows that an empty file really
  // clears the list.
  copy->FileRestore("T:\\empty.dat");
  EXPECT_EQ(copy->Count(), 0);
  EXPECT_TRUE(LoggedMessages().empty());
}

TEST_F(StringListStore, FileFailuresLeaveTheListUnchanged) {
  test::TempDrive drive;
  ASSERT_TRUE(platform::WriteWholeFile("T:\\locked.dat", "old"));
  ASSERT_TRUE(platform::SetAttributes("T:\\locked.dat", platform::kAttrReadOnly));
  const struct {
    const char* what;
    void (*call)(StringListI&);
    const char* message;
  } kCases[] = {
      {"restore of a missing file", [](StringListI& l) { l.FileRestore("T:\\missing.dat"); },
       "StringListC:FileRestore:invalid file"},
      {"restore of a wildcard", [](StringListI& l) { l.FileRestore("T:\\*.dat"); },
       "StringListC:FileRestore:invalid file"},
      {"store into a missing folder", [](StringListI& l) { l.FileStore("T:\\no\\list.dat"); },
       "StringListC:FileStore:file err"},
      {"store over a read-only file", [](StringListI& l) { l.FileStore("T:\\locked.dat"); },
       "StringListC:FileStore:file err"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ResetLog();
    Ref<StringListI> list = ListOf({"kept"});
    c.call(*list);
    EXPECT_EQ(Values(*list), Strings{"kept"});
    EXPECT_EQ(LoggedMessages(), Strings{c.message});
  }
  std::string bytes;
  // The refused store must not have truncated or changed the read-only file.
  ASSERT_TRUE(platform::ReadWholeFile("T:\\locked.dat", bytes));
  EXPECT_EQ(bytes, "old");

  // A read that fails after the existence test: the log cannot be written, the error is counted.
  Ref<StringListI> list = ListOf({"kept"});
  // The failures above were counted as well, so only the difference says anything about this
  // restore.
  const std::uint64_t errorsBefore = ErrorsReported();
  // File operations fail from the second one on, so the existence test is the only one to succeed.
  platform::fault::FailFileOperationsFrom(2);
  list->FileRestore("T:\\locked.dat");
  platform::fault::ClearFileFaults();
  EXPECT_EQ(Values(*list), Strings{"kept"});
  EXPECT_EQ(ErrorsReported(), errorsBefore + 1);
}

}  // namespace
}  // namespace quill
