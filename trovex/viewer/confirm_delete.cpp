// ConfirmDelete: the replacement text and the deletion questions.
#include "confirm_delete.h"

#include <platform/beep.h>
#include <platform/messagebox.h>

namespace trovex::viewer {

// Settles what a replacement will insert and whether it may go ahead: the box's text comes first,
// the clipboard's second, and an empty result needs the user's consent. Both output values are
// written before the question is put, so they stay changed even when the answer is No.
ReplaceChoice ConfirmDelete(ReplaceScope scope, AppState& state, bool displayedTextEmpty,
                            const std::string& replacementBox,
                            const std::optional<std::string>& clipboard,
                            std::string& replacementText) {
  if (displayedTextEmpty) {
    platform::Beep();
    return ReplaceChoice::Replace;
  }
  if (!replacementBox.empty()) {
    replacementText = replacementBox;
  } else if (clipboard) {
    replacementText = *clipboard;
  } else {
    // Replacing by a cut-down clipboard text would change the file in a way nobody asked for.
    platform::Beep();
    return ReplaceChoice::Cancel;
  }
  // Counted in bytes of the Windows-1252 text, and set to 0 for a deletion.
  state.ReplaceLength = replacementText.size();
  if (!replacementText.empty()) return ReplaceChoice::Replace;
  const char* question = scope == ReplaceScope::One
                             ? "Möchten Sie den markierten\r\n   Text wirklich löschen?"
                             : "  Möchten Sie wirklich alle\r\nmarkierten Textteile löschen?";
  const platform::MsgAnswer chosen =
      platform::ShowMessageBox(question, "SEEKWELL:", platform::MsgButtons::YesNo,
                               platform::MsgIcon::Question, platform::MsgAnswer::No);
  // Anything other than Yes cancels, so a deletion needs that explicit answer.
  return chosen == platform::MsgAnswer::Yes ? ReplaceChoice::Replace : ReplaceChoice::Cancel;
}

}  // namespace trovex::viewer
