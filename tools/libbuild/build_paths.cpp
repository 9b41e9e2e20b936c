// Source-to-distribution path mapping and the names derived from a unit.
#include "build_paths.h"

#include "source_text.h"

namespace libbuild {

std::string TargetPath(std::string_view sourcePath) {
  return ReplaceAll(sourcePath, "\\Vetch3\\", "\\VetchSLL3\\");
}

std::string UnitBase(std::string_view unitPath) {
  while (unitPath.ends_with(".inc")) unitPath.remove_suffix(4);
  return std::string(unitPath);
}

std::string CompileFilePath(std::string_view unitPath) {
  return UnitBase(unitPath) + "_Compile.bas";
}

std::string CompiledUnitPath(std::string_view unitPath) {
  return TargetPath(UnitBase(unitPath) + ".sll");
}

}  // namespace libbuild
