// The CR LF text exchange of the containers: every element followed by CR LF.
#pragma once

#include <string_view>

namespace quill {

inline constexpr std::string_view kCrLf = "\r\n";

// Calls add(piece) for every piece of text up to the next CR LF, empty pieces included, and for
// the rest after the last CR LF when it is not empty. A text ending in CR LF thus yields no
// trailing empty piece; the empty text yields nothing.
template <class AddPiece>
void ForEachCrLfPiece(std::string_view text, AddPiece&& add) {
  while (!text.empty()) {
    const std::size_t end = text.find(kCrLf);
    if (end == std::string_view::npos) {
      add(text);
      return;
    }
    add(text.substr(0, end));
    text.remove_prefix(end + kCrLf.size());
  }
}

}  // namespace quill
