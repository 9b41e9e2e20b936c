// Converting a sample program from including the library's sources to linking its units.
#include "generated_files.h"
#include "line_rules.h"
#include "source_text.h"
#include "string_list.h"

namespace libbuild {
namespace {

// The include line cut at its first apostrophe, "#Include Once" turned into "#Link " and every
// ".inc" into ".sll"; the named path itself stays where it is.
std::string LinkLine(std::string_view include) {
  const std::string_view code = include.substr(0, include.find('\''));
  return ReplaceAll(ReplaceAll(code, "#Include Once", "#Link "), ".inc", ".sll");
}

}  // namespace

void ConvertSample(vetch::Handle sampleLines) {
  vetch::Handle node = vetch::SsLstFirst(sampleLines);
  while (node != 0) {
    const std::string line = vetch::SsLstGet(node);
    if (IsHaltOnError(line)) {
      const vetch::Handle next = vetch::SsLstNext(node);
      vetch::SsLstRemove(sampleLines, node);
      node = next;
      continue;
    }
    if (IsLibraryInclude(line)) {
      if (HasMustInclude(line)) vetch::SsLstInsertBefore(sampleLines, node, line);
      vetch::SsLstSet(node, LinkLine(line));
    }
    node = vetch::SsLstNext(node);
  }
}

}  // namespace libbuild
