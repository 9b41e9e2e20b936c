// Replacing in the text a rich-text file shows, through the document model.
#pragma once

#include <string>
#include <string_view>

#include "trovex/case_mode.h"

namespace trovex {

enum class ShownReplacement {
  None,        // the shown text holds no occurrence to replace; source is not rewritten
  Replaced,    // source holds the rewritten file
  CutsSource,  // an occurrence runs across kept source (a field's or bookmark's edge, paragraph
               // settings) that replacing it would lose; nothing is replaced
};

struct ShownReplaceResult {
  ShownReplacement kind = ShownReplacement::None;
  std::string source;
  // The text the file shows (UTF-8) before and after, when Replaced: what a preview shows, since
  // the source is written anew.
  std::string shownBefore;
  std::string shownAfter;
};

// Reads source as rich text and replaces find by replacement (both UTF-8) in its shown text as
// replacing in plain text does: whole words by caseMode when wholeWord (the test of each
// occurrence sees the text changed before it), else every non-overlapping occurrence without
// regard to case. Each replacement takes the format of the first character it replaces; formats
// and kept source elsewhere stay, and the file is written as the viewer saves it.
ShownReplaceResult ReplaceInShownText(std::string_view source, std::string_view find,
                                      std::string_view replacement, CaseMode caseMode,
                                      bool wholeWord);

}  // namespace trovex
