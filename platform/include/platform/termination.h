// Requests from outside to end a windowed program (SIGTERM, SIGINT, SIGHUP on the host).
#pragma once

#include <functional>

namespace platform {

// From now on such a request runs handler in the program's Qt event loop (a QApplication must
// exist) instead of killing the process, so that the program can close its windows as a user
// would. A later call replaces the handler.
void OnTerminationRequest(std::function<void()> handler);

}  // namespace platform
