// BatchMode: whether message boxes print instead of showing a window.
#include <cstdlib>
#include <string_view>

#include "platform/messagebox.h"

namespace platform {
namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

bool BatchMode() {
  const char* batch = std::getenv("WORKBENCH_BATCH");
  if (batch && std::string_view(batch) == "1") return true;
  return !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("QT_QPA_PLATFORM");
}

}  // namespace platform
