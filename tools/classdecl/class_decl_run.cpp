// One classdecl pass: a declaration file for every class source of the seven source folders.
#include "class_decl_run.h"

#include <array>
#include <string_view>

#include "declare_source.h"
#include "quill/string_list.h"

namespace classdecl {

namespace {

constexpr std::array<std::string_view, 7> kSourceFolders = {
    "C:\\Quill\\Array\\", "C:\\Quill\\List\\", "C:\\Quill\\Tree2\\",  "C:\\Quill\\Stack\\",
    "C:\\Quill\\Queue\\", "C:\\Quill\\Hash\\", "C:\\Quill\\Object\\",
};
constexpr std::string_view kSourcePattern = "*.bas";

struct Lists {
  quill::Ref<quill::StringListI> folders = quill::CreateStringList();
  quill::Ref<quill::StringListI> files = quill::CreateStringList();
  quill::Ref<quill::StringListI> sourceLines = quill::CreateStringList();
  quill::Ref<quill::StringListI> outputLines = quill::CreateStringList();

  bool Complete() const { return folders && files && sourceLines && outputLines; }
};

}  // namespace

void RunClassDecl() {
  Lists lists;
  // Without memory for four empty lists there is nothing to walk with.
  if (!lists.Complete()) return;

  for (std::string_view folder : kSourceFolders) lists.folders->Add(folder);

  for (bool onFolder = lists.folders->First(); onFolder; onFolder = lists.folders->Next()) {
    lists.files->FolderPaths(lists.folders->Get(), kSourcePattern);
    for (bool onFile = lists.files->First(); onFile; onFile = lists.files->Next()) {
      DeclareSource(*lists.sourceLines, *lists.outputLines, lists.files->Get());
    }
  }
}

}  // namespace classdecl
