// What StringListC asks of a path before it reads the file.
#pragma once

#include <string_view>

#include "platform/files.h"

namespace quill {

// A name with wildcards never names one file, even where the host would allow it as a name.
inline bool NamesExistingFile(std::string_view path) {
  return path.find_first_of("*?") == std::string_view::npos && platform::FileExists(path);
}

}  // namespace quill
