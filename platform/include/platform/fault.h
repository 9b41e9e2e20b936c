// Test seam: makes file operations fail on demand, so that the error paths of the libraries are
// exercised rather than assumed. Production code never calls it.
#pragma once

#include <functional>
#include <system_error>

#include "platform/files.h"

namespace platform::fault {

// The n-th file operation from now (1 = the next one) and every one after it fails, until
// ClearFileFaults(). A file operation is any call of files.h or lines.h that touches the disk.
void FailFileOperationsFrom(int n);
// The next count file operations fail and later ones pass again, as for a file that another
// program holds for a moment.
void FailNextFileOperations(int count);

// The occurrence-th time from now (1 = the next time) that a rewrite reaches step, the step fails
// with error as the host would fail it: a failing Write writes half its bytes first. Several
// steps may be armed at once; each fires once. ClearFileFaults() disarms them.
void FailRewriteStep(RewriteStep step, int occurrence = 1,
                     std::errc error = std::errc::no_space_on_device);

// Runs hook(step, fd) each time a rewrite reaches step, on the same thread, until
// ClearFileFaults(): at Check, fd is the original file once it passed the checks, before anything
// is created; at Write, fd is the file about to receive its first byte; at Recheck, fd is the
// original file just before the last look at it that precedes the rename or the write in place.
// Lets a test change the world at exactly that moment.
void OnRewriteStep(std::function<void(RewriteStep step, int fd)> hook);

void ClearFileFaults();

}  // namespace platform::fault
