// ScopedEnv and ScopedDrives.
#include "workbench_testing/scoped_env.h"

#include <cstdlib>
#include <utility>

#include "platform/drives.h"

namespace workbench::testing {

ScopedEnv::ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
  if (const char* old = std::getenv(name_.c_str())) saved_ = old;
  if (value) {
    ::setenv(name_.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

ScopedEnv::~ScopedEnv() {
  if (saved_) {
    ::setenv(name_.c_str(), saved_->c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

ScopedDrives::ScopedDrives(const std::string& mapping) {
  drives_.emplace("WORKBENCH_DRIVES", mapping);
  platform::ReloadDriveMap();
}

ScopedDrives::~ScopedDrives() {
  drives_.reset();  // the old value first, so that the map is reloaded from it
  platform::ReloadDriveMap();
}

}  // namespace workbench::testing
