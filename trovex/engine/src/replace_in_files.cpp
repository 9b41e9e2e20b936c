// Replacing in all listed files: read, replace, compress again when needed, rewrite safely.
#include "trovex/replace_in_files.h"

#include <platform/files.h>

#include "trovex/file_text.h"
#include "trovex/replace_text.h"
#include "trovex/rich_text.h"

namespace trovex {
namespace {

// The rewrite keeps the file's attributes: read-only is lifted for the write and put back after,
// also when the write failed.
bool RewriteKeepingAttributes(const std::string& path, std::string_view content) {
  const int attributes = platform::GetAttributes(path);
  const bool readOnly = attributes != -1 && (attributes & platform::kAttrReadOnly) != 0;
  if (readOnly) platform::SetAttributes(path, platform::kAttrNormal);
  const bool written = platform::ReplaceFileContents(path, content);
  if (readOnly) platform::SetAttributes(path, static_cast<unsigned>(attributes));
  return written;
}

}  // namespace

void ReplaceInListedFiles(
    const AppState& state, std::span<const std::string> entries, std::string_view find,
    std::string_view replacement,
    const std::function<void(std::string_view entry, FileReplaceOutcome outcome)>& fileDone) {
  const std::string rtfFind = RtfSearchText(find);
  const std::string rtfReplacement = RtfSearchText(replacement);
  for (const std::string& entry : entries) {
    const std::string path = state.SearchFolder + entry;
    const bool rich = IsRichTextPath(path);
    FileReplaceOutcome outcome = FileReplaceOutcome::Rewritten;
    FileText file;
    if (!ReadFileText(path, file)) {
      outcome = FileReplaceOutcome::Unreadable;
    } else if (file.partial) {
      outcome = FileReplaceOutcome::PartialText;
    } else {
      const std::string_view ownFind = rich ? std::string_view(rtfFind) : find;
      const std::string_view ownReplacement = rich ? std::string_view(rtfReplacement) : replacement;
      std::string changed =
          state.WholeWord
              ? ReplaceWholeWords(file.text, ownFind, ownReplacement,
                                  rich ? RtfDelimiters : PlainDelimiters, state.CompareMode)
              : ReplaceText(file.text, ownFind, ownReplacement, false);
      if (file.compressed) changed = state.Zip.GetCompressedString(changed);
      if (!RewriteKeepingAttributes(path, changed)) outcome = FileReplaceOutcome::WriteFailed;
    }
    if (fileDone) fileDone(entry, outcome);
  }
}

}  // namespace trovex
