// zipClass: compressed texts and the compressed-file format with its size trailer.
#include "trovex/zip_class.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "trovex/file_text.h"
#include "workbench_testing/memory_limit.h"
#include "workbench_testing/zlib_compress.h"
#include "zlib_stream.h"

namespace trovex {
namespace {

using testing::TempTree;

std::string ThousandBytes() {
  std::string text;
  for (int i = 0; text.size() < 1000; ++i) text += "line " + std::to_string(i) + "\r\n";
  text.resize(1000);
  return text;
}

TEST(ZipClassTest, CompressedStringsAreZlibStreamsThatReadBack) {
  const zipClass zip;
  const std::string text =
      "Gr\xF6\xDF"
      "e\r\n" +
      ThousandBytes();
  const std::string compressed = zip.GetCompressedString(text);
  ASSERT_GE(compressed.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(compressed[0]), 0x78);
  EXPECT_EQ(static_cast<unsigned char>(compressed[1]), 0x9C);
  EXPECT_EQ(DecodeFileText(compressed).text, text);
  EXPECT_EQ(zip.GetExpandedString(compressed), text);
  EXPECT_EQ(zip.GetExpandedString(zip.GetCompressedString("")), "");
}

TEST(ZipClassTest, ExpandedStringsKeepToTheirRoom) {
  const zipClass zip;
  // Expands to far more than 50.5 times its compressed length plus 12: cut at that room.
  const std::string big(200000, 'q');
  const std::string compressed = zip.GetCompressedString(big);
  const std::string expanded = zip.GetExpandedString(compressed);
  EXPECT_LT(expanded.size(), big.size());
  EXPECT_EQ(expanded, big.substr(0, expanded.size()));
}

// A compression without the memory it needs gives nothing, never a short or empty stream that a
// caller would write in a file's place.
TEST(ZipClassTest, ACompressionThatCannotBeDoneGivesNothing) {
#ifdef WORKBENCH_SANITIZED
  GTEST_SKIP() << "an address-space limit cannot hold the sanitizers' own reservations";
#endif
  const int status = workbench::testing::ExitStatusInChild([] {
    const std::string text(64 << 20, 'w');
    // Room for the copy of the text, not for the output buffer beside it.
    workbench::testing::LimitAddressSpace(workbench::testing::MappedBytes() + (96 << 20));
    return zipClass().GetCompressedString(text).empty() ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
}

TEST(ZipClassTest, AFastCompressionExpandsAsAnyStream) {
  const std::string text = "the old bytes of a file, kept for undo\r\n" + std::string(5000, 'x');
  std::string fast = "room of an earlier file, longer than what it holds now";
  ASSERT_TRUE(CompressFast(text, fast));
  EXPECT_LT(fast.size(), text.size());
  std::string expanded;
  EXPECT_EQ(ExpandZlibStream(fast, text.size(), text.size(), expanded), Expansion::Complete);
  EXPECT_EQ(expanded, text);
}

TEST(ZipClassTest, CompressFileWritesTheStreamAndTheSizeTrailer) {
  TempTree tree;
  const zipClass zip;
  const std::string source = ThousandBytes();
  tree.Write("source.txt", source);
  ASSERT_EQ(zip.CompressFile(tree.Path("source.txt"), tree.Path("packed.z")), 0);
  const std::string packed = tree.Read("packed.z");
  const std::string trailer = packed.substr(packed.size() - zipClass::kTrailerSize);
  EXPECT_EQ(trailer, std::string("\0\0\0\0\0\0\0\0\0\x09\x09\x09", 12));
  EXPECT_EQ(DecodeFileText(packed.substr(0, packed.size() - 12)).text, source);

  // Restores the bytes exactly, also over a longer file that was there before.
  tree.Write("restored.txt", std::string(5000, '#'));
  ASSERT_EQ(zip.DeCompressFile(tree.Path("packed.z"), tree.Path("restored.txt")), 0);
  EXPECT_EQ(tree.Read("restored.txt"), source);
}

// One byte that is no digit in an otherwise small size trailer: the file is damaged, though the
// size it would give passes the size check.
TEST(ZipClassTest, ANonDigitInTheTrailerFailsAndLeavesTheDestinationAlone) {
  TempTree tree;
  const zipClass zip;
  tree.Write("source.txt", ThousandBytes());
  ASSERT_EQ(zip.CompressFile(tree.Path("source.txt"), tree.Path("packed.z")), 0);
  const std::string packed = tree.Read("packed.z");
  const struct {
    std::size_t fromEnd;
    char byte;
  } cases[] = {{1, 'x'}, {2, '\x0A'}, {3, ':'}};
  for (const auto& c : cases) {
    std::string damaged = packed;
    damaged[damaged.size() - c.fromEnd] = c.byte;
    tree.Write("damaged.z", damaged);
    tree.Write("dest.txt", "keep me");
    EXPECT_EQ(zip.DeCompressFile(tree.Path("damaged.z"), tree.Path("dest.txt")),
              zipClass::kFileError)
        << c.fromEnd;
    EXPECT_EQ(tree.Read("dest.txt"), "keep me") << c.fromEnd;
  }
}

TEST(ZipClassTest, FailuresLeaveTheDestinationAlone) {
  TempTree tree;
  const zipClass zip;
  tree.Write("empty.txt", "");
  tree.Write("dest.txt", "keep me");
  tree.Write("notpacked.z", "no zlib stream here at all");
  tree.Write("badtrailer.z", std::string("x\x9C") + std::string(10, '\x40'));
  EXPECT_EQ(zip.CompressFile(tree.Path("empty.txt"), tree.Path("dest.txt")), zipClass::kFileError);
  EXPECT_EQ(zip.CompressFile(tree.Path("missing.txt"), tree.Path("dest.txt")),
            zipClass::kFileError);
  EXPECT_NE(zip.DeCompressFile(tree.Path("notpacked.z"), tree.Path("dest.txt")), 0);
  EXPECT_EQ(zip.DeCompressFile(tree.Path("badtrailer.z"), tree.Path("dest.txt")),
            zipClass::kFileError);
  EXPECT_EQ(tree.Read("dest.txt"), "keep me");
}

}  // namespace
}  // namespace trovex
