// The registry of named service factories.
#include <platform/codepage.h>

#include <map>
#include <mutex>

#include "trovex/windows_common/services/geometry_service.h"
#include "trovex/windows_common/services/hint_service.h"
#include "trovex/windows_common/services/outside_service.h"

namespace trovex::app {
namespace {

// Maps service identifiers to factories and builds service objects from them. Registration and
// lookup both lower-case the identifier and share one mutex-guarded map. An identifier can be
// created only after it is registered, which RegisterBuiltInServices does for the geometry and
// hint services.
struct Registry {
  std::mutex mutex;
  std::map<std::string, ServiceFactory> factories;  // by lower-case identifier
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void RegisterServiceFactory(std::string_view progId, ServiceFactory factory) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  registry.factories[platform::ToLowerAnsi(progId)] = std::move(factory);
}

std::unique_ptr<OutsideService> CreateServiceObject(std::string_view progId, std::string& error) {
  ServiceFactory factory;
  {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.factories.find(platform::ToLowerAnsi(progId));
    // The factory is copied out and called after the lock is released, so a factory may use the
    // registry itself without deadlocking.
    if (found != registry.factories.end()) factory = found->second;
  }
  std::unique_ptr<OutsideService> object = factory ? factory() : nullptr;
  // An unknown identifier, an empty factory and a factory returning null all end here; on success
  // error is left untouched.
  if (!object) error = "Das Objekt \"" + std::string(progId) + "\" kann nicht erstellt werden.";
  return object;
}

void RegisterBuiltInServices() {
  RegisterServiceFactory(kGeometryServiceId, CreateSashworkGeo);
  RegisterServiceFactory(kHintServiceId, CreateHovertipEntry);
}

}  // namespace trovex::app
