// What the tool tests share on top of the common test support: a run of a tool with drive C:
// mapped onto a temporary tree, and text files as the tools write them.
#pragma once

#include <string>
#include <vector>

#include "workbench_testing/program_run.h"
#include "workbench_testing/temp_tree.h"

namespace tooltest {

using workbench::testing::ProgramRun;
using workbench::testing::TempTree;

// Runs program with args in batch mode, with drive C: mapped to driveC.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& driveC);

// Joins lines with CR LF after each, as the tools write text files.
std::string CrLfLines(const std::vector<std::string>& lines);

}  // namespace tooltest
