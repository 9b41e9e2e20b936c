// A fresh folder under the system's temporary folder, removed with everything in it (read-only
// entries included) when the object goes.
#pragma once

#include <string>
#include <string_view>

namespace workbench::testing {

class TempTree {
 public:
  // prefix names the folder, so that one left behind by a crash says whose it was.
  explicit TempTree(std::string_view prefix = "workbench-test");
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;
  ~TempTree();

  // The host path of the root, without a trailing "/".
  const std::string& Root() const { return root_; }
  // The host path of a path under the root, written with "/".
  std::string Path(std::string_view relative) const;

  // Writes the bytes with the given permission bits, creating the folders on the way.
  void Write(std::string_view relative, std::string_view bytes, unsigned mode = 0644) const;
  // The file's bytes; empty when it cannot be read.
  std::string Read(std::string_view relative) const;
  bool Exists(std::string_view relative) const;
  void MakeFolder(std::string_view relative) const;
  // Takes every write bit away, as the read-only attribute does.
  void MakeReadOnly(std::string_view relative) const;
  bool IsReadOnly(std::string_view relative) const;
  // A symbolic link at relative that points to target (as given).
  void Link(std::string_view target, std::string_view relative) const;
  // Writes a file below depth folders of the given name, each made from its parent, so the whole
  // path may be longer than the host allows a path to be; the tree still goes with the object.
  void WriteDeep(std::string_view folderName, int depth, std::string_view fileName,
                 std::string_view bytes) const;
  // What such a file holds; empty when it cannot be read.
  std::string ReadDeep(std::string_view folderName, int depth, std::string_view fileName) const;
  // Copies a program file into the tree, executable.
  void CopyProgram(const std::string& program, std::string_view relative) const;

 private:
  std::string root_;
};

}  // namespace workbench::testing
