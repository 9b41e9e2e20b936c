// The start-up, the event loop and CloseProgram.
#include "program.h"

#include <platform/messagebox.h>
#include <platform/program_log.h>
#include <platform/termination.h>

#include <QApplication>
#include <QClipboard>

#include "anzeige.h"
#include "dateifrm.h"
#include "replace_report.h"
#include "start_up.h"
#include "text_box.h"

namespace trovex::app {

Program::Program() = default;

Program::~Program() {
  // Neither window keeps a link to the other while they go; both go before the services they call.
  if (dateifrm_) dateifrm_->SetViewer(nullptr);
  if (anzeige_) anzeige_->SetMainWindow(nullptr);
  anzeige_.reset();
  dateifrm_.reset();
}

bool Program::Start(const std::string& commandLine, std::string& error) {
  PrepareAppState(commandLine, state_);
  geo_ = CreateService<GeometryService>(kGeometryServiceId, error);
  if (!geo_) return false;
  hints_ = CreateService<HintService>(kHintServiceId, error);
  if (!hints_) return false;
  SwitchStartUpSettings();

  dateifrm_ = std::make_unique<Dateifrm>(state_, *geo_, *hints_, [this] { CloseProgram(); });
  dateifrm_->Load();
  dateifrm_->show();
  anzeige_ = std::make_unique<viewer::Anzeige>(state_, geo_.get());
  anzeige_->SetMainWindow(dateifrm_.get());
  dateifrm_->SetViewer(anzeige_.get());
  anzeige_->show();
  dateifrm_->activateWindow();
  dateifrm_->Text1[0]->setFocus();

  QClipboard* clipboard = QGuiApplication::clipboard();
  const QString text = clipboard->text();
  if (!text.isEmpty()) {
    dateifrm_->Text1[0]->setPlainText(text);
    dateifrm_->MarkText(0);
  }
  clipboard->clear();

  // A replace in all files that the end of the last session cut short, told once.
  const std::string stoppedRun = platform::TakeNote(kStoppedRunNote);
  if (!stoppedRun.empty()) {
    platform::ShowMessageBox(stoppedRun, " Alles Ersetzen:", platform::MsgButtons::Ok,
                             platform::MsgIcon::Exclamation);
  }
  return true;
}

void Program::CloseProgram() {
  state_.Exiting = true;
  if (dateifrm_) dateifrm_->close();
  if (anzeige_) anzeige_->close();
}

int RunProgram(const std::string& commandLine) {
  Program program;
  std::string error;
  if (!program.Start(commandLine, error)) {
    platform::ShowMessageBox(error, kAppTitle, platform::MsgButtons::Ok);
    program.CloseProgram();
    return 1;
  }
  // A request to end from outside closes the windows as "Beenden" does.
  platform::OnTerminationRequest([&program] { program.CloseProgram(); });
  const int status = QApplication::exec();
  platform::OnTerminationRequest({});
  return status;
}

int Main(int argc, char** argv) {
  QApplication application(argc, argv);
  RegisterBuiltInServices();
  return RunProgram(CommandLineText(argc, argv));
}

}  // namespace trovex::app
