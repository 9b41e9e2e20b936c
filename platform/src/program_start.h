// Deciding how a Windows program file is started on the host.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The host argument vector that starts program (a Windows or host path) with arguments: the
// program itself when it is a host executable (an executable file that is ELF or starts with
// "#!"); else the launcher of ConfigFolder()/workbench.ini ([launcher] windows=), given the
// program's host path and then the arguments. false when the program file is missing or neither
// way applies.
bool ProgramArguments(std::string_view program, const std::vector<std::string>& arguments,
                      std::vector<std::string>& argv);

}  // namespace platform
