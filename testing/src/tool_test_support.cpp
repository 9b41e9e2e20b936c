// Tool runs with drive C: mapped, and CR LF texts.
#include "workbench_testing/tool_test_support.h"

namespace tooltest {

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& driveC) {
  workbench::testing::RunOptions options;
  options.environment = {{"WORKBENCH_DRIVES", "C=" + driveC}};
  return workbench::testing::RunProgram(program, args, options);
}

std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace tooltest
