// zipClass: one-call zlib compression and expansion, and its compressed-file format.
#include "trovex/zip_class.h"

#include <platform/files.h>
#include <zlib.h>

#include <cmath>
#include <new>

#include "trovex/file_text.h"

namespace trovex {
namespace {

// Output room for n input bytes: n * 1.01 + 12, halves rounded to even.
std::size_t Room(std::size_t n) {
  return static_cast<std::size_t>(std::nearbyint(static_cast<double>(n) * 1.01 + 12));
}

// One zlib call from data into an output of the given room; data becomes what it produced.
using ZlibCall = int (*)(Bytef*, uLongf*, const Bytef*, uLong);

int Transform(ZlibCall call, std::string& data, std::size_t room) {
  std::string out;
  try {
    out.assign(room, '\0');
  } catch (const std::bad_alloc&) {
    return Z_MEM_ERROR;
  }
  uLongf produced = room;
  const int result = call(reinterpret_cast<Bytef*>(out.data()), &produced,
                          reinterpret_cast<const Bytef*>(data.data()), data.size());
  out.resize(produced);
  data = std::move(out);
  return result;
}

// The destination loses a read-only mark before it is replaced, as a new file would have none.
bool WriteDestination(std::string_view path, std::string_view bytes) {
  const int attributes = platform::GetAttributes(path);
  if (attributes != -1 && (attributes & platform::kAttrDirectory)) return false;
  if (attributes != -1) platform::SetAttributes(path, platform::kAttrNormal);
  return platform::ReplaceFileContents(path, bytes);
}

}  // namespace

bool CompressFast(std::string_view bytes, std::string& stored) {
  try {
    stored.resize(compressBound(bytes.size()));
  } catch (const std::bad_alloc&) {
    return false;
  }
  uLongf produced = stored.size();
  const int result =
      compress2(reinterpret_cast<Bytef*>(stored.data()), &produced,
                reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(), Z_BEST_SPEED);
  stored.resize(produced);
  return result == Z_OK;
}

int zipClass::CompressBytes(std::string& bytes) const {
  return Transform(compress, bytes, Room(bytes.size()));
}

int zipClass::CompressString(std::string& text) const {
  const double length = static_cast<double>(text.size());
  return Transform(compress, text,
                   static_cast<std::size_t>(std::nearbyint(length * 0.01 + length + 12)));
}

int zipClass::DecompressBytes(std::string& bytes, std::size_t sizeHint) const {
  return Transform(uncompress, bytes, Room(sizeHint));
}

int zipClass::DecompressString(std::string& text, std::size_t sizeHint) const {
  Transform(uncompress, text, Room(sizeHint));
  return 0;
}

std::string zipClass::GetCompressedString(std::string_view text) const {
  try {
    std::string copy(text);
    if (CompressString(copy) != Z_OK) return {};
    return copy;
  } catch (const std::bad_alloc&) {
    return {};
  }
}

std::string zipClass::GetExpandedString(std::string_view text) const {
  try {
    std::string copy(text);
    DecompressString(copy, 50 * text.size());
    return copy;
  } catch (const std::bad_alloc&) {
    return {};
  }
}

int zipClass::CompressFile(std::string_view sourcePath, std::string_view destinationPath) const {
  std::string bytes;
  if (!platform::ReadWholeFile(sourcePath, bytes) || bytes.empty()) return kFileError;
  std::size_t digits = bytes.size() - 1;
  if (const int result = CompressBytes(bytes); result != Z_OK) return result;

  std::string trailer(kTrailerSize, '\0');
  for (std::size_t i = kTrailerSize; i-- > 1 && digits > 0; digits /= 10)
    trailer[i] = static_cast<char>(digits % 10);
  bytes += trailer;
  return WriteDestination(destinationPath, bytes) ? 0 : kFileError;
}

int zipClass::DeCompressFile(std::string_view sourcePath, std::string_view destinationPath) const {
  std::string bytes;
  if (!platform::ReadWholeFile(sourcePath, bytes) || bytes.size() < kTrailerSize) return kFileError;
  // The last eleven bytes are the decimal digits of the size hint.
  std::size_t hint = 0;
  for (std::size_t i = bytes.size() - (kTrailerSize - 1); i < bytes.size(); ++i) {
    const auto digit = static_cast<unsigned char>(bytes[i]);
    if (digit > 9) return kFileError;
    hint = hint * 10 + digit;
  }
  // A hint beyond what any file of ours expands to is a damaged trailer, not a size to allocate.
  if (hint > kMaxExpandedSize) return kFileError;
  bytes.resize(bytes.size() - kTrailerSize);
  if (const int result = DecompressBytes(bytes, hint); result != Z_OK) return result;
  return WriteDestination(destinationPath, bytes) ? 0 : kFileError;
}

}  // namespace trovex
