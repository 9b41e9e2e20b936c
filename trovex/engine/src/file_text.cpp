// ReadFileText: one read, then transparent expansion of zlib streams.
#include "trovex/file_text.h"

#include <platform/files.h>

#include <cmath>

#include "trovex/text_encoding.h"
#include "zlib_stream.h"

namespace trovex {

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
    const std::size_t cut = Utf8CutStart(file.text);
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
