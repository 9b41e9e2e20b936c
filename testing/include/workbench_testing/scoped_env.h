// An environment variable set (or unset) for one scope and restored when it ends.
#pragma once

#include <optional>
#include <string>

namespace workbench::testing {

class ScopedEnv {
 public:
  // nullopt unsets the variable.
  ScopedEnv(std::string name, std::optional<std::string> value);
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv();

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

// WORKBENCH_DRIVES set to mapping ("C=/tmp/x;Z=/") and the platform's drive map reloaded, for one
// scope; the old mapping is back, and reloaded, when it ends.
class ScopedDrives {
 public:
  explicit ScopedDrives(const std::string& mapping);
  ScopedDrives(const ScopedDrives&) = delete;
  ScopedDrives& operator=(const ScopedDrives&) = delete;
  ~ScopedDrives();

 private:
  std::optional<ScopedEnv> drives_;
};

}  // namespace workbench::testing
