// ReadFileText: plain bytes, zlib streams expanded whole, and damaged streams marked partial.
#include "trovex/file_text.h"

#include <gtest/gtest.h>

#include <string>

#include "trovex/text_encoding.h"
#include "workbench_testing/zlib_compress.h"
#include "zlib_stream.h"

namespace trovex {
namespace {

using testing::TempTree;
using testing::ZlibCompress;

TEST(FileTextTest, PlainFilesAreTheirBytes) {
  TempTree tree;
  const std::string bytes("line\r\nwith \0 and \xE4\x1A", 20);
  tree.Write("plain.txt", bytes);
  FileText file;
  ASSERT_TRUE(ReadFileText(tree.Path("plain.txt"), file));
  EXPECT_EQ(file.text, bytes);
  EXPECT_FALSE(file.compressed);
  EXPECT_FALSE(file.partial);
  EXPECT_FALSE(ReadFileText(tree.Path("missing.txt"), file));
}

TEST(FileTextTest, ExpandsZlibStreamsBeyondTheFirstGuess) {
  // 4 MB of one letter shrinks to a few KB: far more than 50.5 times the compressed size.
  const std::string text = std::string(4 << 20, 'a') + "end";
  const std::string compressed = ZlibCompress(text);
  ASSERT_LT(compressed.size() * 51, text.size());
  const FileText file = DecodeFileText(compressed);
  EXPECT_EQ(file.text, text);
  EXPECT_TRUE(file.compressed);
  EXPECT_FALSE(file.partial);
}

TEST(FileTextTest, DamagedOrIncompleteStreamsArePartial) {
  const std::string text = "the needle is near the start of a long enough text to compress";
  const std::string compressed = ZlibCompress(text);
  std::string wrongCheck = compressed;
  wrongCheck.back() = static_cast<char>(wrongCheck.back() ^ 1);
  struct Case {
    std::string name;
    std::string bytes;
    bool compressed;
  };
  const Case cases[] = {
      {"cut short", compressed.substr(0, compressed.size() - 6), true},
      {"bytes after the stream", compressed + "trailing", true},
      {"check sum wrong", wrongCheck, true},
  };
  for (const Case& c : cases) {
    const FileText file = DecodeFileText(c.bytes);
    EXPECT_TRUE(file.partial) << c.name;
    EXPECT_EQ(file.compressed, c.compressed) << c.name;
    // Whatever was produced is kept for searching.
    EXPECT_EQ(file.text.substr(0, 10), c.compressed ? text.substr(0, 10) : "") << c.name;
  }
}

// A stream cut short may end inside a character: the cut character is left out, so that UTF-8
// text stays UTF-8 wherever the cut falls, and a Windows-1252 text keeps every byte.
TEST(FileTextTest, AStreamCutShortKeepsItsTextsEncoding) {
  std::string utf8;
  for (int i = 0; i < 40; ++i) utf8 += "Größe Дом 😀 ";
  const std::string compressed = ZlibCompress(utf8);
  for (std::size_t cut = 8; cut < compressed.size(); ++cut) {
    const FileText file = DecodeFileText(compressed.substr(0, cut));
    ASSERT_TRUE(file.partial) << cut;
    if (file.text.size() < 2) continue;
    EXPECT_EQ(DetectTextEncoding(file.text), TextEncoding::Utf8) << cut;
    EXPECT_EQ(file.text, utf8.substr(0, file.text.size())) << cut;
  }
  // A Windows-1252 text keeps every byte zlib gives, also a last one that could begin a UTF-8
  // character.
  std::string ansi;
  for (int i = 0; i < 40; ++i)
    ansi +=
        "Gr\xF6\xDF"
        "e \xE4\xE4 x\xC3 ";
  const std::string packed = ZlibCompress(ansi);
  for (std::size_t cut = 8; cut < packed.size(); ++cut) {
    std::string expanded;
    ExpandZlibStream(packed.substr(0, cut), 16, kMaxExpandedSize, expanded);
    EXPECT_EQ(DecodeFileText(packed.substr(0, cut)).text, expanded) << cut;
  }
}

TEST(FileTextTest, HeaderBytesThatExpandToNothingArePlainText) {
  const std::string compressed = ZlibCompress("a text long enough to be worth compressing");
  const std::string cases[] = {
      "x\x9C and size_t\r\n",           // broken at once
      "x\x9C",                          // nothing after the header
      compressed.substr(0, 3),          // cut short before its first byte
      std::string("x\x9C\x03\x00", 4),  // an empty stream without its check sum
  };
  for (const std::string& bytes : cases) {
    const FileText file = DecodeFileText(bytes);
    EXPECT_EQ(file.text, bytes);
    EXPECT_FALSE(file.compressed);
    EXPECT_FALSE(file.partial);
  }
  // A whole stream of an empty text is still one.
  const FileText empty = DecodeFileText(ZlibCompress(""));
  EXPECT_EQ(empty.text, "");
  EXPECT_FALSE(empty.compressed);
  EXPECT_FALSE(empty.partial);
}

TEST(FileTextTest, ExpansionStopsAtTheLimit) {
  const std::string text(100000, 'z');
  std::string out;
  EXPECT_EQ(ExpandZlibStream(ZlibCompress(text), 10, 4096, out), Expansion::Partial);
  EXPECT_EQ(out, text.substr(0, 4096));
  EXPECT_EQ(ExpandZlibStream(ZlibCompress(text), 10, text.size(), out), Expansion::Complete);
  EXPECT_EQ(out, text);
  // The limit allows ordinary highly compressible files.
  EXPECT_GE(kMaxExpandedSize, std::size_t{100} << 20);
}

}  // namespace
}  // namespace trovex
