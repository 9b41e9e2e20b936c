// Test seam: puts "QuillErr.log" into another folder, so that tests running side by side each
// read their own log. Production code never calls it.
#pragma once

#include <string_view>

namespace quill::fault {

// folder ends in a backslash or slash; empty returns to the executable's folder.
void SetErrLogFolder(std::string_view folder);

}  // namespace quill::fault
