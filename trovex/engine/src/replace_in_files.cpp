// Replacing in all listed files: read, replace, compress again when needed, rewrite safely.
#include "trovex/replace_in_files.h"

#include <platform/files.h>

#include <cerrno>

#include "trovex/file_text.h"
#include "trovex/replace_text.h"
#include "trovex/rich_text.h"

namespace trovex {
namespace {

std::error_code LastError() {
  return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

// The rewrite keeps the file's attributes: read-only is lifted for the write and put back after,
// also when the write failed.
bool RewriteKeepingAttributes(const std::string& path, std::string_view content) {
  const int attributes = platform::GetAttributes(path);
  const bool readOnly = attributes != -1 && (attributes & platform::kAttrReadOnly) != 0;
  if (readOnly) platform::SetAttributes(path, platform::kAttrNormal);
  const bool written = platform::ReplaceFileContents(path, content);
  const int writeError = errno;
  if (readOnly) platform::SetAttributes(path, static_cast<unsigned>(attributes));
  errno = writeError;
  return written;
}

}  // namespace

void ReplaceInListedFiles(const ReplaceRequest& request, std::stop_token stop, ReplaceSink& sink) {
  const std::string_view find = request.find;
  const std::string_view replacement = request.replacement;
  const std::string rtfFind = RtfSearchText(find);
  const std::string rtfReplacement = RtfSearchText(replacement);
  const zipClass zip;
  std::string folder = request.folder;
  if (!folder.ends_with('\\')) folder += '\\';
  for (const std::string& entry : request.entries) {
    if (stop.stop_requested()) {
      sink.Finished(true);
      return;
    }
    const std::string path = folder + entry;
    std::error_code error;
    const bool rich = IsRichTextPath(path);
    FileReplaceOutcome outcome = FileReplaceOutcome::Rewritten;
    FileText file;
    errno = 0;
    if (!ReadFileText(path, file)) {
      outcome = FileReplaceOutcome::Unreadable;
      error = LastError();
    } else if (file.partial) {
      outcome = FileReplaceOutcome::PartialText;
    } else {
      const std::string_view ownFind = rich ? std::string_view(rtfFind) : find;
      const std::string_view ownReplacement = rich ? std::string_view(rtfReplacement) : replacement;
      std::string changed =
          request.wholeWord
              ? ReplaceWholeWords(file.text, ownFind, ownReplacement,
                                  rich ? RtfDelimiters : PlainDelimiters, request.compareMode)
              : ReplaceText(file.text, ownFind, ownReplacement, false);
      if (file.compressed) changed = zip.GetCompressedString(changed);
      errno = 0;
      if (!RewriteKeepingAttributes(path, changed)) {
        outcome = FileReplaceOutcome::WriteFailed;
        error = LastError();
      }
    }
    sink.FileDone(entry, outcome, error);
  }
  sink.Finished(false);
}

}  // namespace trovex
