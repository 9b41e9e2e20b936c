// The drive fixture of the platform tests.
#include "workbench_testing/test_tree.h"

namespace platform::testing {

DriveTreeTest::DriveTreeTest()
    : config_("WORKBENCH_CONFIG_DIR", tree.Path("config")),
      drives_("C=" + tree.Path("C") + ";Z=/") {
  tree.MakeFolder("C");
  tree.MakeFolder("config");
}

}  // namespace platform::testing
