// Reading a file whole as 8-bit text, expanding it when it is a zlib stream.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace trovex {

// The largest text a zlib file may expand to: generous for ordinary highly compressible files,
// a stop for decompression bombs.
inline constexpr std::size_t kMaxExpandedSize = std::size_t{256} << 20;

// Whether a text written as a zlib stream is read back whole: a larger one would be lost to every
// later search and replace, so it is never written as one.
inline bool ExpandsWhole(std::size_t textSize) {
  return textSize <= kMaxExpandedSize;
}

struct FileText {
  std::string text;         // the bytes of the text, in its own encoding
  bool compressed = false;  // the file was a zlib stream and expanded to at least one byte
  // The text is not the file's whole content (a damaged or cut-short stream, bytes after the
  // stream, or more than kMaxExpandedSize): it may be searched, but never written back.
  bool partial = false;
  std::string stream;  // the file's own bytes when it starts as a zlib stream, else empty
};

// Whether the bytes begin as a zlib stream at the default level (0x78 0x9C).
bool StartsAsZlibStream(std::string_view bytes);

// The text of a file's bytes: a file starting with 0x78 0x9C is expanded as a zlib stream (the
// first buffer is 50.5 times the compressed size plus 12 bytes, grown as needed up to
// kMaxExpandedSize); a whole stream of an empty text gives an empty text that is not
// compressed; bytes that zlib finds broken or cut short before they give a single byte are no
// stream but plain text (a Windows-1252 text may begin with "x\x9C"); any other file is its bytes
// unchanged. A partial text that is UTF-8 up to a character cut short at its end ends before it.
FileText DecodeFileText(std::string bytes);

// Reads the whole file in one read and decodes it; false when it cannot be read.
bool ReadFileText(std::string_view path, FileText& file);

}  // namespace trovex
