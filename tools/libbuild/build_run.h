// A whole build run: the four passes, the two copies and the final "done..." box.
#pragma once

namespace libbuild {

void RunBuild();

}  // namespace libbuild
