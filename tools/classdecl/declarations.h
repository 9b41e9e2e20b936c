// Builds a declaration file's lines from a class source's lines.
#pragma once

#include "quill/string_list.h"

namespace classdecl {

// Adds to output the source's header comment block and then, in source order, every class head
// and end (commented out), interface head and end, and member declaration with the comment lines
// right after it, each preceded by an empty line. A source without a comment line adds nothing.
// Moves source's cursor.
void BuildDeclarations(quill::StringListI& source, quill::StringListI& output);

}  // namespace classdecl
