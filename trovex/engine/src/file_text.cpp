// ReadFileText: one read, then transparent expansion of zlib streams.
#include "trovex/file_text.h"

#include <platform/files.h>

#include <cmath>

#include "trovex/text_encoding.h"
#include "zlib_stream.h"

namespace trovex {
namespace {

// Where a UTF-8 character that the end of text cuts short begins (one to three bytes that begin a
// longer sequence); the text's size when it ends with no such part.
std::size_t CutCharacterStart(std::string_view text) {
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const auto byte = static_cast<unsigned char>(text[text.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? text.size() - back : text.size();
  }
  return text.size();
}

}  // namespace

bool StartsAsZlibStream(std::string_view bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x78 &&
         static_cast<unsigned char>(bytes[1]) == 0x9C;
}

FileText DecodeFileText(std::string bytes) {
  FileText file;
  if (!StartsAsZlibStream(bytes)) {
    file.text = std::move(bytes);
    return file;
  }
  // 50 times the size plus one per cent of that plus 12, halves rounded to even.
  const auto firstGuess = static_cast<std::size_t>(
      std::nearbyint(50.0 * static_cast<double>(bytes.size()) * 1.01 + 12));
  const Expansion expansion = ExpandZlibStream(bytes, firstGuess, kMaxExpandedSize, file.text);
  // A plain text may begin with these two bytes too ("x\x9C" in Windows-1252).
  if (expansion == Expansion::NoStream) {
    file.text = std::move(bytes);
    return file;
  }
  file.partial = expansion != Expansion::Complete;
  if (file.partial) {
    // A stream cut short may end inside a character: left out, the text before it decides the
    // encoding as it would for the whole file.
    const std::size_t cut = CutCharacterStart(file.text);
    if (DetectTextEncoding(std::string_view(file.text).substr(0, cut)) == TextEncoding::Utf8) {
      file.text.resize(cut);
    }
  }
  file.compressed = !file.text.empty();
  file.stream = std::move(bytes);
  return file;
}

bool ReadFileText(std::string_view path, FileText& file) {
  std::string bytes;
  if (!platform::ReadWholeFile(path, bytes)) return false;
  file = DecodeFileText(std::move(bytes));
  return true;
}

}  // namespace trovex
