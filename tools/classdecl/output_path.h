// Where classdecl writes the declaration file of a class source.
#pragma once

#include <string>
#include <string_view>

namespace classdecl {

// Every "Quill" becomes "QuillSLL", then every ".bas" becomes ".inc" (case-sensitive, left to
// right, without overlap): C:\Quill\List\StringListC.bas gives C:\QuillSLL\List\StringListC.inc.
std::string OutputPathOf(std::string_view sourcePath);

}  // namespace classdecl
