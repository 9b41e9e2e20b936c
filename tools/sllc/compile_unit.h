// Compiling one compile file into its static-link unit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sllc {

// Reads the compile file, checks that every exported procedure is defined by one of the included
// sources (relative includes are looked up beside the compile file, then in `includeFolders`),
// and writes the unit named by its "#Compile SLL" line. false with `error` on any failure; the
// unit is then not written.
bool CompileUnit(std::string_view compileFile, const std::vector<std::string>& includeFolders,
                 std::string& error);

}  // namespace sllc
