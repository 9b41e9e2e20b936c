// Where classdecl writes the declaration file of a class source.
#include "output_path.h"

namespace classdecl {

namespace {

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  std::size_t start = 0;
  for (std::size_t hit = text.find(from); hit != std::string_view::npos;
       hit = text.find(from, start)) {
    result.append(text.substr(start, hit - start)).append(to);
    start = hit + from.size();
  }
  result.append(text.substr(start));
  return result;
}

}  // namespace

std::string OutputPathOf(std::string_view sourcePath) {
  return ReplaceAll(ReplaceAll(sourcePath, "Quill", "QuillSLL"), ".bas", ".inc");
}

}  // namespace classdecl
