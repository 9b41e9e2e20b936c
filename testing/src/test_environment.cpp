// UseTestEnvironment: derived from where the test program lies (build/tests/NAME).
#include "workbench_testing/test_environment.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace workbench::testing {

void UseTestEnvironment() {
  ::setenv("WORKBENCH_BATCH", "1", 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  // Batch mode and the Qt platform are already set by now; only the two folders depend on the
  // program's path.
  if (error) return;
  // Two steps up: /b/tests/foo gives /b, hence /b/test-config/foo and /b/test-data/foo.
  const std::filesystem::path build = self.parent_path().parent_path();
  const std::string name = self.filename().string();
  ::setenv("WORKBENCH_CONFIG_DIR", (build / "test-config" / name).c_str(), 1);
  ::setenv("XDG_DATA_HOME", (build / "test-data" / name).c_str(), 1);
}

}  // namespace workbench::testing
