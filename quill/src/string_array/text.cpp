// StringArrayC: Concat, the CR LF text exchange and text files.
#include <vector>

#include "platform/files.h"
#include "platform/lines.h"
#include "quill/crlf_text.h"
#include "quill/errlog.h"
#include "quill/error_texts.h"
#include "string_array/string_array_c.h"

namespace quill {

// Joins the elements into one string, bare or with a line end after each, and refills the array
// from such text or from the lines of a file. Both joins add up the lengths first, so the result
// is reserved once. Refilling goes through Clear and then Add for each piece.
std::string StringArrayC::Concat() {
  std::size_t total = 0;
  for (std::int32_t i = 0; i < count_; ++i) total += static_cast<std::size_t>(items_[i].length);
  std::string text;
  text.reserve(total);
  for (std::int32_t i = 0; i < count_; ++i) text.append(ItemView(items_[i]));
  return text;
}

std::string StringArrayC::ToText() {
  std::size_t total = 0;
  for (std::int32_t i = 0; i < count_; ++i) {
    total += static_cast<std::size_t>(items_[i].length) + kCrLf.size();
  }
  std::string text;
  text.reserve(total);
  // The last element gets its line end too: "a" and "b" give 6 bytes.
  for (std::int32_t i = 0; i < count_; ++i) text.append(ItemView(items_[i])).append(kCrLf);
  return text;
}

void StringArrayC::FromText(std::string_view text) {
  // The text must not view an element of this array, as the blocks are released before the pieces
  // are read.
  Clear();
  ForEachCrLfPiece(text, [this](std::string_view piece) { Add(piece); });
}

void StringArrayC::LoadTextFile(std::string_view path) {
  if (!platform::FileExists(path)) {
    Log("LoadTextFile", kInvalidFile);
    return;
  }
  // A missing file leaves the old elements in place; from here on they are gone, even if reading
  // fails.
  Clear();
  std::vector<std::string> lines;
  if (!platform::ReadTextLines(path, lines)) {
    Log("LoadTextFile", kFileError);
    return;
  }
  for (const std::string& line : lines) Add(line);
}

void StringArrayC::SaveTextFile(std::string_view path) {
  // Written through a temporary file, so a failed save never leaves the old file half written.
  if (!platform::WriteWholeFile(path, ToText())) Log("SaveTextFile", kFileError);
}

}  // namespace quill
