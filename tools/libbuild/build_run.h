// A whole build run: the four passes and the two copies.
#pragma once

namespace libbuild {

void RunBuild();

}  // namespace libbuild
