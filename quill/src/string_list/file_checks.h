// What StringListC asks of a path before it reads or replaces the file.
#pragma once

#include <string_view>

#include "platform/files.h"

namespace quill {

// A name with wildcards never names one file, even where the host would allow it as a name.
inline bool NamesExistingFile(std::string_view path) {
  return path.find_first_of("*?") == std::string_view::npos && platform::FileExists(path);
}

// Writing over a read-only file is refused, as on the file system the library was made for.
inline bool NamesReadOnlyFile(std::string_view path) {
  const int attributes = platform::GetAttributes(path);
  return attributes != -1 && (attributes & platform::kAttrReadOnly) != 0;
}

}  // namespace quill
