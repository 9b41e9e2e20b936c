// Walking the folders and files, rewriting tag lines, writing the files back.
#include "tag_pass.h"

#include <platform/files.h>
#include <platform/lines.h>

#include "libbuild/string_list.h"
#include "tag_collisions.h"
#include "tag_hash.h"
#include "tag_line.h"

namespace macrocheck {
namespace {

using libbuild::StringList;

// The list load reports a failed read only to the log and keeps the lines read so far; writing
// such a list back would cut the file short. So the loaded lines must match the file as it now
// reads, line for line, before the file may be rewritten.
bool LoadedCompletely(vetch::Handle lines, std::string_view path) {
  std::string bytes;
  if (!platform::ReadWholeFile(path, bytes)) return false;
  return platform::SplitTextLines(bytes) == libbuild::ListTexts(lines);
}

void RewriteFile(vetch::Handle lines, std::string_view path, TagCollisions& collisions,
                 TagCounts& counts) {
  vetch::SsLstLoadFile(lines, path);
  if (!LoadedCompletely(lines, path)) return;
  for (vetch::Handle node = vetch::SsLstFirst(lines); node != 0; node = vetch::SsLstNext(node)) {
    const std::string line = vetch::SsLstGet(node);
    if (!IsTagLine(line)) continue;
    const std::string name = TagName(line);
    const std::optional<std::string> rewritten = RewriteTagLine(line, name);
    if (!rewritten) continue;
    ++counts.tags;
    if (collisions.Record(name, TagHash(name))) ++counts.duplicates;
    vetch::SsLstSet(node, *rewritten);
  }
  vetch::SsLstSaveFile(lines, path);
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
