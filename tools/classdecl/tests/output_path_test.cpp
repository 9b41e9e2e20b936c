// Where classdecl writes the declaration file of each source.
#include "output_path.h"

#include <gtest/gtest.h>

namespace classdecl {
namespace {

// Checks OutputPathOf on whole paths, including repeated matches: a.bas.bas becomes a.inc.inc,
// since all occurrences are replaced, not just the ending. With a lower-case quill the folder
// stays and the extension alone changes.
TEST(ClassDeclOutputPath, ReplacesLibraryNameThenExtensionCaseSensitively) {
  const struct {
    const char* source;
    const char* output;
  } kCases[] = {
      {"C:\\Quill\\List\\StringListC.bas", "C:\\QuillSLL\\List\\StringListC.inc"},
      {"C:\\Quill\\Object\\QuillTools.bas", "C:\\QuillSLL\\Object\\QuillSLLTools.inc"},
      {"C:\\Quill\\Array\\UPPER.BAS", "C:\\QuillSLL\\Array\\UPPER.BAS"},
      {"C:\\Quill\\Array\\a.bas.bas", "C:\\QuillSLL\\Array\\a.inc.inc"},
      {"C:\\quill\\Array\\a.bas", "C:\\quill\\Array\\a.inc"},
  };
  for (const auto& c : kCases) EXPECT_EQ(OutputPathOf(c.source), c.output) << c.source;
}

}  // namespace
}  // namespace classdecl
