// A temporary folder tree for tests, removed with everything in it when the object goes.
#pragma once

#include <string>
#include <string_view>

namespace trovex::testing {

class TempTree {
 public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  // The host path of the root, without a trailing separator.
  const std::string& Root() const { return root_; }
  // The root as a search folder: the host path followed by "\".
  std::string Folder() const { return root_ + "\\"; }
  std::string HostPath(std::string_view relative) const;

  // Writes a file (folders on the way are created); relative paths use "/".
  void Write(std::string_view relative, std::string_view bytes) const;
  std::string Read(std::string_view relative) const;
  void MakeFolder(std::string_view relative) const;
  void MakeReadOnly(std::string_view relative) const;
  bool IsReadOnly(std::string_view relative) const;
  void Link(std::string_view target, std::string_view relative) const;
  // Writes a file below depth folders of the given name, each made from its parent, so the whole
  // path may be longer than the host allows a path to be; the tree still goes with the object.
  void WriteDeep(std::string_view folderName, int depth, std::string_view fileName,
                 std::string_view bytes) const;

 private:
  std::string root_;
};

// The zlib stream of text at the default level.
std::string ZlibCompress(std::string_view text);

}  // namespace trovex::testing
