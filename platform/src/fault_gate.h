// The check every disk-touching call of files.h and lines.h makes before it starts.
#pragma once

namespace platform::fault {

// Counts one file operation; true when the test seam says this one must fail.
bool FileOperationFails();

}  // namespace platform::fault
