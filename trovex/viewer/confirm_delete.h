// ConfirmDelete: fetching the replacement text, and asking before replacing by nothing.
#pragma once

#include <optional>
#include <string>

#include <trovex/app_state.h>

namespace trovex::viewer {

inline constexpr int kReplaceOne = 1;
inline constexpr int kReplaceAll = 2;
// The buttons a question answers with.
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

// answer is kReplaceOne or kReplaceAll on entry. An empty displayed text beeps and leaves answer
// as it is. Otherwise the replacement is the replacement box's text or, when that is empty, the
// clipboard's; it goes into replacementText and its length into ReplaceLength. A clipboard text
// that Windows-1252 cannot hold (nullopt) is no replacement: a beep, and answer becomes No. An
// empty replacement asks whether to delete (Yes/No, No the default) and answer becomes the
// button chosen; otherwise answer stays.
void ConfirmDelete(int& answer, AppState& state, bool displayedTextEmpty,
                   const std::string& replacementBox, const std::optional<std::string>& clipboard,
                   std::string& replacementText);

}  // namespace trovex::viewer
