// The temporary test tree and a zlib helper.
#include "temp_tree.h"

#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace trovex::testing {

TempTree::TempTree() {
  std::string pattern = (fs::temp_directory_path() / "trovex-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
}

TempTree::~TempTree() {
  std::error_code ignored;
  // Read-only files and folders must become writable again before they can go.
  for (auto it = fs::recursive_directory_iterator(root_, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    if (!it->is_symlink())
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(root_, ignored);
}

std::string TempTree::HostPath(std::string_view relative) const {
  return root_ + "/" + std::string(relative);
}

void TempTree::Write(std::string_view relative, std::string_view bytes) const {
  const fs::path path = HostPath(relative);
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempTree::Read(std::string_view relative) const {
  std::ifstream in(HostPath(relative), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void TempTree::MakeFolder(std::string_view relative) const {
  fs::create_directories(HostPath(relative));
}

void TempTree::MakeReadOnly(std::string_view relative) const {
  fs::permissions(HostPath(relative),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

bool TempTree::IsReadOnly(std::string_view relative) const {
  return (fs::status(HostPath(relative)).permissions() & fs::perms::owner_write) == fs::perms::none;
}

void TempTree::Link(std::string_view target, std::string_view relative) const {
  fs::create_symlink(std::string(target), HostPath(relative));
}

std::string ZlibCompress(std::string_view text) {
  uLongf size = compressBound(text.size());
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
           text.size());
  out.resize(size);
  return out;
}

}  // namespace trovex::testing
