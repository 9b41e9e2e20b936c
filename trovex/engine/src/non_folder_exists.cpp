// NonFolderExists.
#include "trovex/non_folder_exists.h"

#include <platform/files.h>

namespace trovex {

// True only when the attributes are not -1 and lack the directory bit.
bool NonFolderExists(std::string_view path) {
  const int attributes = platform::GetAttributes(path);
  return attributes != -1 && (attributes & platform::kAttrDirectory) == 0;
}

}  // namespace trovex
