// OutsideService: what every service created by its programmatic identifier is, and the registry
// of named factories that creates them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace trovex::app {

class OutsideService {
 public:
  virtual ~OutsideService() = default;
};

using ServiceFactory = std::function<std::unique_ptr<OutsideService>()>;

// Registers factory under progId (compared without regard to case); a later registration of the
// same identifier replaces the earlier one.
void RegisterServiceFactory(std::string_view progId, ServiceFactory factory);

// Creates the service named progId. An unknown identifier, or a factory that gives nothing,
// yields no object and the error's description in error.
std::unique_ptr<OutsideService> CreateServiceObject(std::string_view progId, std::string& error);

// Registers "Sashwork.geo" and "Hovertip.Entry", the program's own two services.
void RegisterBuiltInServices();

// The service named progId as the interface T; error also when it is of another kind.
template <typename T>
std::unique_ptr<T> CreateService(std::string_view progId, std::string& error) {
  std::unique_ptr<OutsideService> object = CreateServiceObject(progId, error);
  if (!object) return nullptr;
  if (auto* typed = dynamic_cast<T*>(object.get())) {
    object.release();
    return std::unique_ptr<T>(typed);
  }
  error = "Das Objekt \"" + std::string(progId) + "\" bietet die verlangte Schnittstelle nicht an.";
  return nullptr;
}

}  // namespace trovex::app
