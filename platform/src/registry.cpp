// ReadRegistryString: string values from ConfigFolder()/registry.reg, with the desktop default.
#include "platform/registry.h"

#include "desktop_folder.h"
#include "host_files.h"
#include "ini_document.h"
#include "platform/codepage.h"
#include "platform/config.h"
#include "platform/drives.h"
#include "registry_file.h"

namespace platform {
namespace {

// Looks a string value up in registry.reg, read afresh on each call, and falls back to a built-in
// answer for the current user's Desktop folder alone. The file is asked first, so an entry there
// overrides the built-in one.
std::string_view RootName(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::ClassesRoot:
      return "HKEY_CLASSES_ROOT";
    case RegistryRoot::CurrentUser:
      return "HKEY_CURRENT_USER";
    case RegistryRoot::LocalMachine:
      return "HKEY_LOCAL_MACHINE";
    case RegistryRoot::Users:
      return "HKEY_USERS";
    case RegistryRoot::CurrentConfig:
      return "HKEY_CURRENT_CONFIG";
  }
  return {};
}

bool IsDesktopValue(RegistryRoot root, std::string_view keyPath, std::string_view valueName) {
  return root == RegistryRoot::CurrentUser &&
         SameNameAnsi(keyPath,
                      "software\\microsoft\\windows\\currentversion\\explorer\\shell folders") &&
         SameNameAnsi(valueName, "Desktop");
}

}  // namespace

bool ReadRegistryString(RegistryRoot root, std::string_view keyPath, std::string_view valueName,
                        std::string& value) {
  std::string bytes;
  // A file that cannot be read counts as one without the value, and the desktop default still
  // applies.
  if (ReadHostFile(ConfigFolder() + "/registry.reg", bytes)) {
    // Kept apart from value because FindRegistryString may fill its output and still return false.
    std::string found;
    if (FindRegistryString(RegistryTextAsUtf8(bytes), RootName(root), keyPath, valueName, found)) {
      // The programs work in the ANSI code page; text it cannot hold stays as written.
      if (!Utf8ToAnsi(found, value)) value = std::move(found);
      return true;
    }
  }
  if (IsDesktopValue(root, keyPath, valueName)) {
    value = ToWindowsPath(DesktopFolder());
    return true;
  }
  // value is untouched on this path, so what the caller put there beforehand remains.
  return false;
}

}  // namespace platform
