// ReadRegistryValue.
#include "trovex/registry_value.h"

#include <platform/drives.h>
#include <platform/registry.h>

#include <optional>

namespace trovex {
namespace {

// Reads a string value from the registry, addressed by one path such as HLM\software\tools\plain,
// and returns it in folder form. The text before the first backslash picks the root, the text
// after the last one names the value, and everything between is the key.
std::optional<platform::RegistryRoot> RootNamed(std::string_view abbreviation) {
  using platform::RegistryRoot;
  if (abbreviation == "HCR") return RegistryRoot::ClassesRoot;
  if (abbreviation == "HLM") return RegistryRoot::LocalMachine;
  if (abbreviation == "HCU") return RegistryRoot::CurrentUser;
  if (abbreviation == "HU") return RegistryRoot::Users;
  if (abbreviation == "HCC") return RegistryRoot::CurrentConfig;
  return std::nullopt;
}

}  // namespace

std::string ReadRegistryValue(std::string_view path) {
  std::string value;
  const std::size_t first = path.find('\\');
  const std::size_t last = path.rfind('\\');
  // Without two separate backslashes there is no key, so "HLM" skips the lookup and an empty value
  // goes on.
  if (first != std::string_view::npos && last > first) {
    const auto root = RootNamed(path.substr(0, first));
    if (!root || !platform::ReadRegistryString(*root, path.substr(first + 1, last - first - 1),
                                               path.substr(last + 1), value))
      value.clear();
  }
  return platform::AsFolderPath(value);
}

}  // namespace trovex
