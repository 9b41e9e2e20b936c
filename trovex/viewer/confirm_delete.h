// ConfirmDelete: fetching the replacement text, and asking before replacing by nothing.
#pragma once

#include <optional>
#include <string>

#include <trovex/app_state.h>

namespace trovex::viewer {

// Which replacement is asked for: the marked text, or every marked part.
enum class ReplaceScope { One, All };
enum class ReplaceChoice { Replace, Cancel };

// An empty displayed text beeps and the replacement goes ahead with the replacementText it has.
// Otherwise the replacement is the replacement box's text or, when that is empty, the
// clipboard's; it goes into replacementText and its length into ReplaceLength. A clipboard text
// that Windows-1252 cannot hold (nullopt) is no replacement: a beep, and Cancel. An empty
// replacement asks whether to delete (Yes/No, No the default): No cancels.
ReplaceChoice ConfirmDelete(ReplaceScope scope, AppState& state, bool displayedTextEmpty,
                            const std::string& replacementBox,
                            const std::optional<std::string>& clipboard,
                            std::string& replacementText);

}  // namespace trovex::viewer
