// libFuzzer target: any bytes read as rich text, edited by the rest of the input, then saved; the
// save must read back to the edited text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "trovex/richtext/rtf_reader.h"
#include "trovex/richtext/rtf_writer.h"

namespace {

using trovex::richtext::Document;

// A save writes a paragraph end for a CR of its own.
std::u32string AsSaved(const std::u32string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == U'\r' && (i + 1 == text.size() || text[i + 1] != U'\n')) out += U'\n';
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The last eight bytes steer the edits, the rest is the file.
  if (size < 8) return 0;
  const std::string_view rtf(reinterpret_cast<const char*>(data), size - 8);
  data += size - 8;
  Document doc;
  std::string error;
  if (!trovex::richtext::ReadRtf(rtf, doc, error)) return 0;
  (void)doc.Utf8Text();
  (void)doc.AnsiText();
  (void)doc.Runs();

  const std::size_t length = doc.Length() + 1;
  const std::size_t start = data[0] % length;
  const std::size_t removed = data[1] % 8;
  const std::u32string inserted = data[2] % 2 ? U"x\r\ny" : U"";
  doc.ReplaceRange(start, removed, inserted, doc.FormatAt(start));
  doc.Mark(data[3] % length, data[4] % 8);
  trovex::richtext::FormatChange change;
  change.italic = (data[5] & 1) != 0;
  change.halfPoints = data[6];
  doc.ApplyFormat(data[7] % length, data[7], change);

  const std::string saved = trovex::richtext::WriteRtf(doc);
  Document back;
  if (!trovex::richtext::ReadRtf(saved, back, error)) std::abort();
  if (back.Text() != AsSaved(doc.Text())) std::abort();
  return 0;
}
