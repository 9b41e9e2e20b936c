// The environment every test program runs in, whether ctest starts it or a developer does.
#pragma once

namespace workbench::testing {

// Batch mode (message boxes print and answer their default, so none can wait for a click), the
// offscreen Qt platform unless another is asked for, and config and data folders of the program's
// own beside the build (build/test-config/NAME, build/test-data/NAME), so no test touches the
// user's files.
void UseTestEnvironment();

}  // namespace workbench::testing
