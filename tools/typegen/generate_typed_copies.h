// GenerateTypedCopies: one copy of the Quad queue template per numeric type, beside the template.
#pragma once

#include <string_view>

namespace typegen {

inline constexpr std::string_view kTemplatePath = "C:\\QuillSLL\\Queue\\Samples\\QuadQueueC.bas";
inline constexpr std::string_view kTemplateWord = "Quad";

// Writes ByteQueueC.bas ... ExtendedQueueC.bas with "Quad" replaced in every line and in the
// file name. Failures go to the library's log. A template that was not read in full, or that
// holds no line, leaves every existing copy as it was.
void GenerateTypedCopies();

}  // namespace typegen
