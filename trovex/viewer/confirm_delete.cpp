// ConfirmDelete: the replacement text and the deletion questions.
#include "confirm_delete.h"

#include <platform/beep.h>
#include <platform/messagebox.h>

namespace trovex::viewer {

void ConfirmDelete(int& answer, AppState& state, bool displayedTextEmpty,
                   const std::string& replacementBox, const std::optional<std::string>& clipboard,
                   std::string& replacementText) {
  if (displayedTextEmpty) {
    platform::Beep();
    return;
  }
  if (!replacementBox.empty()) {
    replacementText = replacementBox;
  } else if (clipboard) {
    replacementText = *clipboard;
  } else {
    // Replacing by a cut-down clipboard text would change the file in a way nobody asked for.
    platform::Beep();
    answer = kAnswerNo;
    return;
  }
  state.ReplaceLength = replacementText.size();
  if (!replacementText.empty()) return;
  const char* question = answer == kReplaceOne
                             ? "Möchten Sie den markierten\r\n   Text wirklich löschen?"
                             : "  Möchten Sie wirklich alle\r\nmarkierten Textteile löschen?";
  const platform::MsgAnswer chosen =
      platform::ShowMessageBox(question, "SEEKWELL:", platform::MsgButtons::YesNo,
                               platform::MsgIcon::Question, platform::MsgAnswer::No);
  answer = chosen == platform::MsgAnswer::Yes ? kAnswerYes : kAnswerNo;
}

}  // namespace trovex::viewer
