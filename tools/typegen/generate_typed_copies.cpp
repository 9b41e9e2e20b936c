// GenerateTypedCopies: three string arrays, the template's lines read once and rewritten per type.
#include "generate_typed_copies.h"

#include "quill/errlog.h"
#include "quill/string_array.h"
#include "replace_word.h"

namespace typegen {
namespace {

constexpr std::string_view kTypeNames[] = {"Byte",      "Integer", "Word",   "Long",
                                           "Dword",     "Single",  "Double", "Currency",
                                           "CurrencyX", "Extended"};

}  // namespace

void GenerateTypedCopies() {
  const quill::Ref<quill::StringArrayI> templateLines = quill::CreateStringArray();
  const quill::Ref<quill::StringArrayI> outputLines = quill::CreateStringArray();
  const quill::Ref<quill::StringArrayI> typeNames = quill::CreateStringArray();
  if (!templateLines || !outputLines || !typeNames) return;
  for (const std::string_view name : kTypeNames) typeNames->Add(name);

  // The library reports failures only to its log: any error while reading means the lines are
  // not the whole template, and copies written from them would destroy good ones.
  const std::uint64_t errorsBeforeRead = quill::ErrorsReported();
  templateLines->LoadTextFile(kTemplatePath);
  if (quill::ErrorsReported() != errorsBeforeRead || templateLines->Count() == 0) return;

  const std::int32_t lineCount = templateLines->Count();
  for (std::int32_t t = 0; t < typeNames->Count(); ++t) {
    const std::string typeName = typeNames->Get(t);
    const std::string outputPath = ReplaceWord(kTemplatePath, kTemplateWord, typeName);
    const std::uint64_t errorsBeforeCopy = quill::ErrorsReported();
    outputLines->Clear();
    outputLines->ReDim(lineCount);
    for (std::int32_t j = 0; j < lineCount; ++j) {
      outputLines->Set(j, ReplaceWord(templateLines->Get(j), kTemplateWord, typeName));
    }
    // A copy that could not be built whole in memory is not written over the old one.
    if (quill::ErrorsReported() != errorsBeforeCopy) continue;
    outputLines->SaveTextFile(outputPath);
  }
}

}  // namespace typegen
