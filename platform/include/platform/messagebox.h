// Task-modal message boxes; in batch mode they print their text and answer at once.
#pragma once

#include <string_view>

namespace platform {

// OkOther: OK, the default, beside a second button of the caller's caption.
enum class MsgButtons { Ok, YesNo, OkOther };
enum class MsgIcon { None, Information, Exclamation, Question, Critical };
enum class MsgAnswer { Ok, Yes, No, Other };

// Batch mode: WORKBENCH_BATCH=1, or no display to show a window on.
bool BatchMode();

// text and title are UTF-8. In batch mode the text goes to standard output followed by a newline,
// and the answer is OK, or defaultAnswer for Yes/No. Otherwise a real box is shown (a
// QApplication is created for it when the program has none). otherCaption is the second button's
// caption for OkOther.
MsgAnswer ShowMessageBox(std::string_view text, std::string_view title = {},
                         MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
                         MsgAnswer defaultAnswer = MsgAnswer::Ok,
                         std::string_view otherCaption = {});

// An OK box without icon or caption, brought to the foreground above every other window: the
// final box of the programs that work without a window of their own.
void ShowForegroundMessageBox(std::string_view text);

}  // namespace platform
