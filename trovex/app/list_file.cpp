// Naming and writing "files.txt".
#include "list_file.h"

#include <platform/codepage.h>
#include <platform/files.h>

#include "trovex/non_folder_exists.h"
#include "trovex/registry_value.h"

namespace trovex::app {

// Tries files.txt, then files1.txt, files2.txt and so on; a folder that bears the name blocks it
// just as a file does. The folder text is joined as it stands, so it must end in a backslash.
std::string FreeListFileName(std::string_view folder) {
  std::string name = std::string(folder) + "files.txt";
  for (int n = 1; trovex::NonFolderExists(name) || platform::FolderExists(name); ++n) {
    name = std::string(folder) + "files" + std::to_string(n) + ".txt";
  }
  return name;
}

std::string DesktopFolder() {
  return ReadRegistryValue(
      "HCU\\software\\microsoft\\windows\\currentversion\\explorer\\shell folders\\Desktop");
}

WrittenListFile WriteListFile(std::string_view folder, const std::vector<std::string>& entries) {
  std::string content;
  for (const std::string& entry : entries) {
    // The names come as the host spells them; the list is 8-bit text.
    std::string ansi;
    if (platform::Utf8ToAnsi(entry, ansi)) {
      content += platform::ToLowerAnsi(ansi);
    } else {
      // A name the code page cannot hold keeps its own bytes. Only A to Z are lowered here, so the
      // bytes of multi-byte characters, all above 127, pass unchanged.
      for (const char c : entry) content += c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    }
    content += "\r\n";
  }
  WrittenListFile written;
  // The name is returned even when the write fails, because ListFileFailure shows it.
  written.name = FreeListFileName(folder);
  written.error = platform::RewriteFile(written.name, content).error;
  return written;
}

std::string ListFileFailure(const WrittenListFile& written) {
  return "Die Liste konnte nicht geschrieben werden:\r\n" + written.name + "\r\n" +
         written.error.message();
}

}  // namespace trovex::app
