// sllc: the stand-in compiler. "sllc [/Ifolder;folder...] [/Q] compile-file" writes the
// static-link unit named by the compile file's "#Compile SLL" line.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "compile_unit.h"

namespace {

constexpr int kUsageError = 2;

void SplitFolders(std::string_view list, std::vector<std::string>& folders) {
  while (!list.empty()) {
    const std::size_t semicolon = list.find(';');
    if (semicolon != 0) folders.emplace_back(list.substr(0, semicolon));
    if (semicolon == std::string_view::npos) break;
    list.remove_prefix(semicolon + 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: sllc [/Ifolder[;folder...]] [/Q] compile-file\n", stderr);
    return kUsageError;
  }
  std::vector<std::string> includeFolders;
  for (int i = 1; i < argc - 1; ++i) {
    const std::string_view option = argv[i];
    if (option.size() > 1 && (option[1] == 'I' || option[1] == 'i') &&
        (option[0] == '/' || option[0] == '-')) {
      SplitFolders(option.substr(2), includeFolders);
    } else if (option == "/Q" || option == "/q" || option == "-Q" || option == "-q") {
      continue;  // the stand-in is always quiet on success
    } else {
      std::fprintf(stderr, "sllc: unknown option %s\n", argv[i]);
      return kUsageError;
    }
  }
  std::string error;
  if (!sllc::CompileUnit(argv[argc - 1], includeFolders, error)) {
    std::fprintf(stderr, "sllc: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
