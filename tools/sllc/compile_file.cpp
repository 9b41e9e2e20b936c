// The compile-file grammar: directives, declarations, comments and blank lines.
#include "compile_file.h"

#include <string_view>

#include "libbuild/source_text.h"

namespace sllc {
namespace {

// The text between the first and the last double quote of a directive, or false when the line
// holds no such pair or nothing between them.
bool QuotedPath(std::string_view line, std::string& path) {
  const std::size_t open = line.find('"');
  const std::size_t close = line.rfind('"');
  if (open == std::string_view::npos || close <= open + 1) return false;
  path = std::string(line.substr(open + 1, close - open - 1));
  return true;
}

// The procedure name of a "Declare Sub|Function Name..." line, as written.
std::string DeclaredName(std::string_view original) {
  std::string shrunk = libbuild::ShrinkText(original);
  std::string_view rest = shrunk;
  for (int word = 0; word < 2; ++word) {
    const std::size_t blank = rest.find(' ');
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
  }
  return std::string(rest.substr(0, rest.find_first_of(" (")));
}

std::string LineError(int number, std::string_view message) {
  return "line " + std::to_string(number) + ": " + std::string(message);
}

}  // namespace

bool ParseCompileFile(const std::vector<std::string>& lines, CompileFile& file,
                      std::string& error) {
  file = {};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const std::string& line = lines[i];
    const std::string lower = libbuild::LowerShrunk(line);
    if (lower.empty() || lower.starts_with('\'') || lower == "#dim all") continue;
    if (lower.starts_with("#compile sll ")) {
      if (!file.unitPath.empty()) {
        error = LineError(number, "a second #Compile SLL line");
        return false;
      }
      if (!QuotedPath(line, file.unitPath)) {
        error = LineError(number, "#Compile SLL needs a quoted file name");
        return false;
      }
      continue;
    }
    if (lower.starts_with("#include once ") || lower.starts_with("#include ")) {
      std::string path;
      if (!QuotedPath(line, path)) {
        error = LineError(number, "#Include needs a quoted file name");
        return false;
      }
      file.includes.push_back(path);
      continue;
    }
    if (lower.starts_with("declare sub ") || lower.starts_with("declare function ")) {
      const std::string name = DeclaredName(line);
      if (name.empty()) {
        error = LineError(number, "declaration without a procedure name");
        return false;
      }
      // Only declarations marked common are exported; others merely declare.
      if (libbuild::Contains(lower, " common")) file.exports.push_back({line, name, number});
      continue;
    }
    error = LineError(number, "unexpected text: " + line);
    return false;
  }
  if (file.unitPath.empty()) {
    error = "no #Compile SLL line";
    return false;
  }
  return true;
}

}  // namespace sllc
