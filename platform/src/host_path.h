// The path mapper's two steps: the path as written, then its case-insensitive resolution.
#pragma once

#include <cerrno>
#include <string>
#include <string_view>

#include "case_lookup.h"

namespace platform {

struct LiteralHostPath {
  std::string host;             // empty when the drive is not mapped
  std::size_t fixedLength = 0;  // the drive root, which is never resolved by case
};

// Maps a Windows or host path to the host as written, without looking at the disk.
LiteralHostPath MapLiterally(std::string_view windowsPath);

// Runs an operation on an existing entry first on the path as written and, only when the host
// reports that path missing, once more on its case-insensitive resolution: an exactly spelt path
// costs no lookup beyond the operation's own. operation(hostPath) returns false on failure and
// leaves errno as the failing call set it. Operations that may create an entry must not use this
// (they would create a second spelling beside an existing one): they take ToHostPath.
template <typename Operation>
bool OnExistingEntry(std::string_view path, Operation&& operation) {
  const LiteralHostPath literal = MapLiterally(path);
  if (literal.host.empty()) return false;
  errno = 0;
  if (operation(literal.host)) return true;
  if (errno != ENOENT && errno != ENOTDIR) return false;
  const std::string resolved = ResolveCaseInsensitively(literal.host, literal.fixedLength);
  return resolved != literal.host && operation(resolved);
}

}  // namespace platform
