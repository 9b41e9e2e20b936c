// The check every disk-touching call of files.h and lines.h makes before it starts.
#pragma once

#include "platform/fault.h"

namespace platform::fault {

// Counts one file operation; true when the test seam says this one must fail.
bool FileOperationFails();
// true when the test seam says this step of the safe rewrite must fail.
bool RewriteStepFails(RewriteStep step);

}  // namespace platform::fault
