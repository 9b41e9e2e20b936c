// IsFolder and FileExists.
#include "trovex/file_helpers.h"

#include <platform/files.h>

namespace trovex {

// Both tests turn on the same attribute value: at -1 IsFolder answers true and FileExists false,
// so for equal attributes they are exact opposites.
bool IsFolder(std::string_view path) {
  const int attributes = platform::GetAttributes(path);
  return attributes == -1 || (attributes & platform::kAttrDirectory) != 0;
}

bool FileExists(std::string_view path) {
  const int attributes = platform::GetAttributes(path);
  return attributes != -1 && (attributes & platform::kAttrDirectory) == 0;
}

}  // namespace trovex
