// Turns one class source into its declaration file.
#pragma once

#include <string_view>

#include "quill/string_list.h"

namespace classdecl {

// Loads the source into sourceLines, builds the declaration into outputLines and writes it to the
// source's output path. A source that was not read in full writes nothing, so that an existing
// declaration file is never replaced by one built from a missing or partial source.
void DeclareSource(quill::StringListI& sourceLines, quill::StringListI& outputLines,
                   std::string_view sourcePath);

}  // namespace classdecl
