// Test seam: makes file operations fail on demand, so that the error paths of the libraries are
// exercised rather than assumed. Production code never calls it.
#pragma once

namespace platform::fault {

// The n-th file operation from now (1 = the next one) and every one after it fails, until
// ClearFileFaults(). A file operation is any call of files.h or lines.h that touches the disk.
void FailFileOperationsFrom(int n);
void ClearFileFaults();

// The steps of the safe rewrite (ReplaceFileContents) that the seam can fail one at a time, for
// failures the disk gives no easy way to provoke.
enum class RewriteStep { None, Flush, Rename };
// The given step fails in every rewrite until ClearFileFaults() (or RewriteStep::None).
void FailRewriteStep(RewriteStep step);

}  // namespace platform::fault
