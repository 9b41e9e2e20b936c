// What the trovex tests add to the shared test support: packed files and search folders.
#pragma once

#include <string>
#include <string_view>

#include "workbench_testing/temp_tree.h"

namespace trovex::testing {

using workbench::testing::TempTree;

// The zlib stream of text at the default level.
std::string ZlibCompress(std::string_view text);

// The tree's root as a search folder: the host path followed by "\".
inline std::string SearchFolder(const TempTree& tree) {
  return tree.Root() + "\\";
}

}  // namespace trovex::testing
