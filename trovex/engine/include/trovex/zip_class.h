// zipClass: zlib compression of texts, and a compressed-file format with a 12-byte size trailer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace trovex {

// Compressed data is a plain zlib stream at the default level. Texts and byte arrays are both
// byte strings here; they differ only in how the output size is worked out.
//
// File format of CompressFile / DeCompressFile: the zlib stream of the whole source, then 12
// bytes holding N = source length - 1 as decimal digits of value 0-9, least significant last,
// padded with leading 0 bytes.
class zipClass {
 public:
  // 0 on success. A negative zlib code when (de)compression fails, or kFileError when the source
  // cannot be read (an empty source included), is not in the format, or the destination cannot
  // be written; the destination is left alone on every failure.
  int CompressFile(std::string_view sourcePath, std::string_view destinationPath) const;
  int DeCompressFile(std::string_view sourcePath, std::string_view destinationPath) const;

  // Empty when the text could not be compressed (no memory for it): a zlib stream never is, so a
  // caller can tell, and must never write an empty result in a file's place.
  std::string GetCompressedString(std::string_view text) const;
  // Expands with room for 50.5 times the compressed length plus 12 bytes; whatever a larger or
  // damaged stream produced within that room is returned (nothing when that room cannot be had).
  std::string GetExpandedString(std::string_view text) const;

  static constexpr int kFileError = -100;
  static constexpr std::size_t kTrailerSize = 12;

 private:
  int CompressBytes(std::string& bytes) const;
  int CompressString(std::string& text) const;
  int DecompressBytes(std::string& bytes, std::size_t sizeHint) const;
  int DecompressString(std::string& text, std::size_t sizeHint) const;
};

// Compresses bytes at zlib's fastest level into stored, whose room is used again, for copies kept
// a while (the undo journal) where time counts more than size; any zlib expansion reads them.
// False when it cannot be done.
bool CompressFast(std::string_view bytes, std::string& stored);

}  // namespace trovex
