// The fixture corpus: files made by a word processor (with its own plain-text conversions as the
// expected texts) and hand-written files of what rich-text controls and word processors write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "trovex/richtext/rtf_reader.h"
#include "trovex/richtext/rtf_writer.h"

namespace trovex::richtext {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The word processor's conversions end lines with LF and always end the text with one.
std::string AsConverted(std::string text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out + "\n";
}

Document Read(const std::string& rtf, const std::string& name) {
  Document doc;
  std::string error;
  EXPECT_TRUE(ReadRtf(rtf, doc, error)) << name << ": " << error;
  return doc;
}

void CheckCorpus(const fs::path& folder, bool converted) {
  int files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".rtf") continue;
    ++files;
    const std::string name = entry.path().filename().string();
    const Document doc = Read(Slurp(entry.path()), name);
    std::string expected = Slurp(fs::path(entry.path()).replace_extension(".txt"));
    EXPECT_EQ(converted ? AsConverted(doc.Utf8Text()) : doc.Utf8Text(), expected) << name;

    // A save of the unedited document shows the same text, and saving that again changes nothing.
    const std::string written = WriteRtf(doc);
    const Document back = Read(written, name);
    EXPECT_EQ(back.Text(), doc.Text()) << name;
    EXPECT_EQ(WriteRtf(back), written) << name;
  }
  EXPECT_GT(files, 0) << folder;
}

TEST(CorpusTest, WordProcessorFilesReadToTheirConvertedTexts) {
  CheckCorpus(fs::path(TROVEX_RICHTEXT_DATA) / "libreoffice", true);
}

TEST(CorpusTest, HandWrittenFilesReadToTheirTexts) {
  CheckCorpus(fs::path(TROVEX_RICHTEXT_DATA) / "handwritten", false);
}

}  // namespace
}  // namespace trovex::richtext
