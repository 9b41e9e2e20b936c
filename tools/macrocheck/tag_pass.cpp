// Walking the folders and files, rewriting tag lines, writing the files back.
#include "tag_pass.h"

#include <vector>

#include <platform/files.h>
#include <platform/lines.h>

#include <vetch/log.h>

#include "libbuild/string_list.h"
#include "tag_collisions.h"
#include "tag_hash.h"
#include "tag_line.h"

namespace macrocheck {
namespace {

using libbuild::StringList;

// The list load reports a failed read, or a line it could not store, only to the log and keeps
// what it got; writing such a list back would cut the file short. So the loaded lines must match
// the file as it now reads, line for line, before the file may be rewritten; bytes is that file.
bool LoadedCompletely(vetch::Handle lines, std::string_view path, std::string& bytes) {
  if (!platform::ReadWholeFile(path, bytes)) return false;
  return platform::SplitTextLines(bytes) == libbuild::ListTexts(lines);
}

struct RewrittenTag {
  std::string name;
  std::int32_t hash = 0;
};

// Rewrites the tag lines in the list; false when a line could not be replaced (its text record
// could not be allocated), since writing the list back would then lose that line.
bool RewriteTagLines(vetch::Handle lines, std::vector<RewrittenTag>& tags) {
  for (vetch::Handle node = vetch::SsLstFirst(lines); node != 0; node = vetch::SsLstNext(node)) {
    const std::string line = vetch::SsLstGet(node);
    if (!IsTagLine(line)) continue;
    std::string name = TagName(line);
    const std::optional<std::string> rewritten = RewriteTagLine(line, name);
    if (!rewritten) continue;
    vetch::SsLstSet(node, *rewritten);
    if (vetch::SsLstGet(node) != *rewritten) return false;
    const std::int32_t hash = TagHash(name);
    tags.push_back({std::move(name), hash});
  }
  return true;
}

void RewriteFile(vetch::Handle lines, std::string_view path, TagCollisions& collisions,
                 TagCounts& counts) {
  vetch::SsLstLoadFile(lines, path);
  std::string bytes;
  if (!LoadedCompletely(lines, path, bytes)) return;
  std::vector<RewrittenTag> tags;
  if (!RewriteTagLines(lines, tags)) return;
  // A file without tags has nothing to change and is left as it is.
  if (tags.empty()) return;
  // Only the tag lines change: every other byte, the ones after a byte 26 too, is written back.
  const std::string rewritten = platform::ReplaceTextLines(bytes, libbuild::ListTexts(lines));
  if (!platform::RewriteFile(path, rewritten)) {
    vetch::LibErrLog("SsLstSaveFile", vetch::LibErrFile);
    return;
  }
  // Counted once they are on the disk.
  for (const RewrittenTag& tag : tags) {
    ++counts.tags;
    if (collisions.Record(tag.name, tag.hash)) ++counts.duplicates;
  }
}

}  // namespace

TagCounts RewriteTagMacros() {
  StringList folders;
  StringList files;
  StringList lines;
  TagCollisions collisions;
  TagCounts counts;
  for (std::string_view folder : kTagFolders) vetch::SsLstPush(folders.handle(), folder);
  while (vetch::SsLstCount(folders.handle()) > 0) {
    vetch::SsLstFolderFiles(files.handle(), vetch::SsLstPop(folders.handle()), "*.inc");
    while (vetch::SsLstCount(files.handle()) > 0) {
      RewriteFile(lines.handle(), vetch::SsLstPop(files.handle()), collisions, counts);
    }
  }
  return counts;
}

}  // namespace macrocheck
