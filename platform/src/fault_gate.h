// The checks file calls make before they start, behind fault.h.
#pragma once

#include <system_error>

#include "platform/files.h"

namespace platform::fault {

// Counts one file operation; true when the test seam says this one must fail.
bool FileOperationFails();

// Counts one arrival at step; the error the test seam armed for this arrival, else none.
std::error_code RewriteStepFails(RewriteStep step);

// Runs the hook OnRewriteStep set, if any.
void RewriteStepReached(RewriteStep step, int fd);

}  // namespace platform::fault
