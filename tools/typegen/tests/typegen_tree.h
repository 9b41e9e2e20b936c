// A temporary drive tree holding the Quad queue template, for typegen's tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace typegen {

namespace fs = std::filesystem;

inline const char* const kTypeNames[] = {"Byte",   "Integer", "Word",     "Long",      "Dword",
                                         "Single", "Double",  "Currency", "CurrencyX", "Extended"};

class TypeGenTree {
 public:
  TypeGenTree() {
    std::string pattern = (fs::temp_directory_path() / "typegen-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    fs::create_directories(Samples());
  }
  ~TypeGenTree() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  TypeGenTree(const TypeGenTree&) = delete;
  TypeGenTree& operator=(const TypeGenTree&) = delete;

  const fs::path& Root() const { return root_; }
  fs::path Drive() const { return root_ / "C"; }
  fs::path Samples() const { return Drive() / "QuillSLL" / "Queue" / "Samples"; }

  static void Write(const fs::path& path, const std::string& bytes) {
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
      if (entry.is_regular_file()) files[entry.path().filename().string()] = Read(entry.path());
    }
    return files;
  }

 private:
  fs::path root_;
};

}  // namespace typegen
