// Program: the start-up Main, the two windows and their services, and CloseProgram.
#pragma once

#include <memory>
#include <string>

#include "trovex/app_state.h"
#include "trovex/windows_common/services/geometry_service.h"
#include "trovex/windows_common/services/hint_service.h"

namespace trovex::viewer {
class Anzeige;
}

namespace trovex::app {

class Dateifrm;

class Program {
 public:
  Program();
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Prepares the state from the command line (one text) and the services, shows both windows and
  // takes the clipboard's text as the search text, emptying the clipboard. false, with the
  // error's description, when a service cannot be created (before any window is shown).
  bool Start(const std::string& commandLine, std::string& error);
  // Unloads every open window (the viewer may still ask to save); the program ends when none is
  // left.
  void CloseProgram();

  AppState& State() { return state_; }
  Dateifrm* MainWindow() const { return dateifrm_.get(); }
  viewer::Anzeige* Viewer() const { return anzeige_.get(); }

 private:
  AppState state_;
  std::unique_ptr<GeometryService> geo_;
  std::unique_ptr<HintService> hints_;
  std::unique_ptr<Dateifrm> dateifrm_;
  std::unique_ptr<viewer::Anzeige> anzeige_;
};

// Program::Start on the running Qt application, then its event loop. The exit status: 0 after the
// windows were closed, 1 after an error of the start-up (shown in a message box).
int RunProgram(const std::string& commandLine);

// The program's entry: the Qt application, the built-in services, RunProgram.
int Main(int argc, char** argv);

}  // namespace trovex::app
