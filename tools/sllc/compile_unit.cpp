// The stand-in compiler's one job: check a compile file against its sources and write the unit.
#include "compile_unit.h"

#include <set>

#include <platform/codepage.h>
#include <platform/files.h>
#include <platform/lines.h>

#include "compile_file.h"
#include "libbuild/source_text.h"

namespace sllc {
namespace {

// Turns a compile file into a unit by running a chain of checks that ends in a single write.
// CompileUnit parses the file, loads each include through ReadInclude and gathers the procedure
// names from their head lines into one lower-cased set. Each export is then looked up in that set,
// and only after the last lookup does the text from UnitText replace the unit file. A failing step
// returns at once with its message in `error`, so the write has to stay last.
bool IsAbsolute(std::string_view path) {
  return path.starts_with('\\') || path.starts_with('/') || (path.size() > 1 && path[1] == ':');
}

// Keeps the trailing separator: "C:\a\b.bas" gives "C:\a\", while a bare "b.bas" gives an empty
// folder.
std::string FolderOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string JoinFolder(std::string folder, std::string_view name) {
  // An empty folder gets no separator, since "\a.inc" would name a file at the root instead of a
  // relative one.
  if (!folder.empty() && !folder.ends_with('\\') && !folder.ends_with('/')) folder += '\\';
  return folder + std::string(name);
}

bool ReadInclude(std::string_view include, std::string_view compileFile,
                 const std::vector<std::string>& includeFolders, std::vector<std::string>& lines) {
  // An absolute include has one possible place, so the include folders are not tried for it.
  if (IsAbsolute(include)) return platform::ReadTextLines(include, lines);
  // The first readable file wins: one beside the compile file hides a file of the same name in the
  // include folders, and earlier folders hide later ones.
  if (platform::ReadTextLines(JoinFolder(FolderOf(compileFile), include), lines)) return true;
  for (const std::string& folder : includeFolders) {
    if (platform::ReadTextLines(JoinFolder(folder, include), lines)) return true;
  }
  return false;
}

// Lower-cased names of the procedures whose head lines appear in the source.
void CollectDefinitions(const std::vector<std::string>& source, std::set<std::string>& names) {
  for (const std::string& line : source) {
    const std::string lower = libbuild::LowerShrunk(line);
    std::string_view rest = lower;
    if (rest.starts_with("sub ")) {
      rest.remove_prefix(4);
    } else if (rest.starts_with("function ")) {
      rest.remove_prefix(9);
    } else {
      continue;
    }
    // The name ends at the first blank or parenthesis, so "function lstnew() threadsafe as long"
    // gives "lstnew"; with neither present, the whole rest is the name.
    const std::string_view name = rest.substr(0, rest.find_first_of(" ("));
    // Inside a function body "Function = 0" sets the result and also starts with "function "; its
    // "name" is then "=", which must not count as a definition.
    if (!name.empty() && name != "=") names.emplace(name);
  }
}

std::vector<std::string> UnitText(std::string_view compileFile, const CompileFile& file) {
  std::vector<std::string> text = {"'static link unit",
                                   "'compiled from \"" + std::string(compileFile) + "\""};
  for (const std::string& include : file.includes) text.push_back("'source \"" + include + "\"");
  // Declarations go out exactly as they stood in the compile file, trailing blanks included.
  for (const Export& exported : file.exports) text.push_back(exported.declaration);
  return text;
}

}  // namespace

bool CompileUnit(std::string_view compileFile, const std::vector<std::string>& includeFolders,
                 std::string& error) {
  std::vector<std::string> lines;
  if (!platform::ReadTextLines(compileFile, lines)) {
    error = "cannot read " + std::string(compileFile);
    return false;
  }
  CompileFile file;
  if (!ParseCompileFile(lines, file, error)) {
    error = std::string(compileFile) + ": " + error;
    return false;
  }
  // One set serves all includes, so an export may be defined in any of them, whatever their order.
  std::set<std::string> defined;
  for (const std::string& include : file.includes) {
    std::vector<std::string> source;
    if (!ReadInclude(include, compileFile, includeFolders, source)) {
      error = std::string(compileFile) + ": cannot read included file " + include;
      return false;
    }
    CollectDefinitions(source, defined);
  }
  for (const Export& exported : file.exports) {
    // The set holds lower-cased names, so the export is lowered too: "LstFree" finds the head line
    // "sub lstfree(".
    if (!defined.contains(platform::ToLowerAnsi(exported.name))) {
      error = std::string(compileFile) + ": line " + std::to_string(exported.line) +
              ": exported procedure " + exported.name + " is not defined";
      return false;
    }
  }
  if (!platform::ReplaceFileContents(file.unitPath,
                                     platform::JoinTextLines(UnitText(compileFile, file)))) {
    error = "cannot write " + file.unitPath;
    return false;
  }
  return true;
}

}  // namespace sllc
