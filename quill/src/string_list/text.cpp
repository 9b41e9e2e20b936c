// StringListC: text files and CR LF text.
#include "string_list/string_list_c.h"

#include <string>
#include <vector>

#include "platform/lines.h"
#include "quill/crlf_text.h"
#include "quill/error_texts.h"
#include "string_list/file_checks.h"

namespace quill {

// Moves the list to and from text: reading clears the list and appends each piece through Add,
// while writing puts a CR LF after each value, the last one included.
void StringListC::LoadTextFile(std::string_view path) {
  if (!NamesExistingFile(path)) {
    LogError("LoadTextFile", kInvalidFile);
    return;
  }
  // A name refused above leaves the old values in place; a read that fails below leaves the list
  // empty.
  Clear();
  std::vector<std::string> lines;
  if (!platform::ReadTextLines(path, lines)) {
    LogError("LoadTextFile", kFileError);
    return;
  }
  for (const std::string& line : lines) Add(line);
}

void StringListC::SaveTextFile(std::string_view path) {
  std::string text;
  // This walk uses the list's own cursor and so moves it, unlike the node walk in ToText.
  for (bool on = First(); on; on = Next()) text.append(Get()).append(kCrLf);
  if (!platform::WriteWholeFile(path, text)) LogError("SaveTextFile", kFileError);
}

std::string StringListC::ToText() {
  std::string text;
  // Values a and bc need 3 + 2 * 2 = 7 bytes.
  text.reserve(TotalLength() + kCrLf.size() * static_cast<std::size_t>(count_));
  for (const StringListNode* node = first_; node != nullptr; node = node->next) {
    text.append(ItemView(node->value)).append(kCrLf);
  }
  return text;
}

void StringListC::FromText(std::string_view text) {
  Clear();
  ForEachCrLfPiece(text, [this](std::string_view piece) { Add(piece); });
}

}  // namespace quill
