// The rewrite routine on host paths, below the drive mapping: RewriteFile and the layer's own
// configuration files both go through it.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace platform {

struct HostRewriteRules {
  bool rewriteReadOnly = false;
  std::optional<FileIdentity> expected;
  // The permission bits the file ends with, when not its own (a copy takes its source's).
  std::optional<mode_t> finalMode;
};

RewriteResult RewriteHostFile(const std::string& hostPath, std::string_view content,
                              const HostRewriteRules& rules);

// A file-size limit makes writes fail with EFBIG instead of ending the program.
void IgnoreFileSizeSignal();

}  // namespace platform
