// Turns one class source into its declaration file.
#include "declare_source.h"

#include <cstdint>
#include <string>

#include "declarations.h"
#include "output_path.h"
#include "quill/errlog.h"

namespace classdecl {

void DeclareSource(quill::StringListI& sourceLines, quill::StringListI& outputLines,
                   std::string_view sourcePath) {
  const std::string outputPath = OutputPathOf(sourcePath);
  sourceLines.Clear();
  // Any error while loading (a vanished file, a failed read, a line that could not be stored)
  // means the lines are not the whole source.
  const std::uint64_t errorsBefore = quill::ErrorsReported();
  sourceLines.LoadTextFile(sourcePath);
  const bool readWhole = quill::ErrorsReported() == errorsBefore;
  outputLines.Clear();
  if (!readWhole) return;
  BuildDeclarations(sourceLines, outputLines);
  outputLines.SaveTextFile(outputPath);
}

}  // namespace classdecl
