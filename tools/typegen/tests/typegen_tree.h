// The temporary drive tree of typegen's tests, with the folder of the Quad queue template.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "workbench_testing/temp_tree.h"

namespace typegen {

namespace fs = std::filesystem;

// Gives a test a temporary drive tree whose Samples folder exists as soon as the object is built,
// and reads and writes files in it byte for byte. A test can write its input there, run the code
// under test and compare the whole folder through the map from SampleFiles.
inline const char* const kTypeNames[] = {"Byte",   "Integer", "Word",     "Long",      "Dword",
                                         "Single", "Double",  "Currency", "CurrencyX", "Extended"};

class TypeGenTree {
 public:
  TypeGenTree() { fs::create_directories(Samples()); }

  fs::path Root() const { return tree_.Root(); }
  fs::path Drive() const { return Root() / "C"; }
  fs::path Samples() const { return Drive() / "QuillSLL" / "Queue" / "Samples"; }

  static void Write(const fs::path& path, const std::string& bytes) {
    // Binary mode keeps CR LF as given; the temporary stream closes at the end of the statement,
    // so the file can be read at once.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Every file of the samples folder with its content.
  std::map<std::string, std::string> SampleFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(Samples())) {
      // Keys are bare file names; subfolders are passed over, not walked.
      if (entry.is_regular_file()) files[entry.path().filename().string()] = Read(entry.path());
    }
    return files;
  }

 private:
  workbench::testing::TempTree tree_{"typegen-test"};
};

}  // namespace typegen
