// Test seam: makes file operations fail on demand, so that the error paths of the libraries are
// exercised rather than assumed. Production code never calls it.
#pragma once

namespace platform::fault {

// The n-th file operation from now (1 = the next one) and every one after it fails, until
// ClearFileFaults(). A file operation is any call of files.h or lines.h that touches the disk.
void FailFileOperationsFrom(int n);
void ClearFileFaults();

}  // namespace platform::fault
