// Dateifrm's commands and control events other than the search.
#include <platform/beep.h>
#include <platform/codepage.h>
#include <platform/messagebox.h>
#include <platform/process.h>
#include <platform/program_log.h>

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dateifrm.h"
#include "drive_list.h"
#include "file_list_box.h"
#include "file_type_box.h"
#include "folder_list.h"
#include "list_file.h"
#include "replace_report.h"
#include "result_list.h"
#include "save_viewer_file.h"
#include "splitter_bar.h"
#include "start_up.h"
#include "text_box.h"
#include "trovex/captions.h"
#include "trovex/mark_moves.h"
#include "trovex/replace_in_files.h"
#include "trovex/settings_files.h"
#include "trovex/undo.h"
#include "trovex/windows_common/qt_text.h"

namespace trovex::app {
// Connects the window's controls to its commands and carries those commands out. A change of drive
// goes to Dir1, whose change resets File1, the search folder and the hit list; a click in either
// file list sends a file to the viewer through Anzeigen. Replacing in all files runs on a worker
// from cmdAll_Click and ends in ReplaceFinished, or in EndReplaceOnClose if the program is closed
// meanwhile. The handlers share state_, whose FollowingFile flag keeps list changes made by
// FollowFile from acting like the user's. DisconnectEvents has to undo every connection made here.
void Dateifrm::ConnectEvents() {
  Drive1->onChange = [this] { Drive1_Change(); };
  Dir1->onChange = [this] { Dir1_Change(); };
  File1->onClick = [this] { File1_Click(); };
  File1->onDoubleClick = [this] { File1_DblClick(); };
  File1->onPathChange = [this] { File1_PathChange(); };
  List1->onClick = [this] { List1_Click(); };
  List1->onLeftKey = [this] { cmdPrev_Click(); };
  List1->onRightKey = [this] { cmdNext_Click(); };
  Dir1->onMouseMove = [this](int x, int y) { Hint(Dir1, x, y); };
  File1->onMouseMove = [this](int x, int y) { Hint(File1, x, y); };
  List1->onMouseMove = [this](int x, int y) { Hint(List1, x, y); };
  for (int index = 0; index < 2; ++index) {
    // The index is captured by value, since the loop variable is gone when the box gets the focus.
    Text1[static_cast<std::size_t>(index)]->onFocusIn = [this, index] { MarkText(index); };
    Text1[static_cast<std::size_t>(index)]->onEnter = [this] { cmdSearch_Click(); };
  }
  // clicked, unlike toggled, is not sent when code calls setChecked, so these handlers answer the
  // user alone.
  connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
  connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
  connect(Check3, &QCheckBox::clicked, this, [this] { state_.WholeWord = Check3->isChecked(); });
  connect(Check4, &QCheckBox::clicked, this, [this] {
    state_.CompareMode = Check4->isChecked() ? CaseMode::Exact : CaseMode::IgnoreCase;
  });
  connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
  // textEdited comes from typing only. Combo1_Change may therefore set the text itself without
  // being called again.
  connect(Combo1->lineEdit(), &QLineEdit::textEdited, this, [this] { Combo1_Change(); });
  connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
  connect(cmdPrev, &QPushButton::clicked, this, [this] { cmdPrev_Click(); });
  connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
  connect(cmdStop, &QPushButton::clicked, this, [this] { cmdStop_Click(); });
  connect(cmdEnd, &QPushButton::clicked, this, [this] { cmdEnd_Click(); });
  connect(cmdAll, &QPushButton::clicked, this, [this] { cmdAll_Click(); });
  connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
  Picture1->onMouse = [this](Qt::MouseButtons buttons, const char* phase, int x) {
    geo_.Trennung(1, geoItems_, buttons, phase, x);
  };
  runner_.onBatch = [this](HitBatch&& batch) { SearchBatch(std::move(batch)); };
  runner_.onFinished = [this](bool stopped) { SearchFinished(stopped); };
  replacer_.onFinished = [this](std::vector<std::string> leftAlone) {
    ReplaceFinished(std::move(leftAlone));
  };
}

// Counterpart of ConnectEvents, called by the destructor. A callback added there needs its reset
// here, or a control could call into the half-destroyed window.
void Dateifrm::DisconnectEvents() {
  // The search for children is recursive, so it also reaches Combo1's line edit, which is
  // connected on its own.
  for (QObject* child : findChildren<QObject*>())
    QObject::disconnect(child, nullptr, this, nullptr);
  Drive1->onChange = nullptr;
  Dir1->onChange = nullptr;
  Dir1->onMouseMove = nullptr;
  File1->onClick = nullptr;
  File1->onDoubleClick = nullptr;
  File1->onPathChange = nullptr;
  File1->onMouseMove = nullptr;
  List1->onClick = nullptr;
  List1->onLeftKey = nullptr;
  List1->onRightKey = nullptr;
  List1->onMouseMove = nullptr;
  for (TextBox* box : Text1) {
    box->onFocusIn = nullptr;
    box->onEnter = nullptr;
  }
  Picture1->onMouse = nullptr;
  runner_.onBatch = nullptr;
  runner_.onFinished = nullptr;
  replacer_.onFinished = nullptr;
}

// --- What the viewer calls ---------------------------------------------------------------------

void Dateifrm::Anzeigen(const std::string& name, std::string_view mode) {
  // Mode "F" ignores name and takes File1's selection; other modes expect the full path in name.
  // The parts are joined without a separator, so SearchFolder has to end with one.
  const std::string file = mode == "F" ? state_.SearchFolder + File1->SelectedName() : name;
  if (viewer_) viewer_->LoadFile(file, mode);
  // Tests for the letter anywhere in mode, while the file choice above needs exactly "F". Mode "L"
  // leaves both buttons alone.
  if (mode.find('F') != std::string_view::npos) {
    cmdPrev->setEnabled(false);
    cmdNext->setEnabled(false);
  }
}

void Dateifrm::MarkText(int index) {
  if (index == 0 || index == 1) Text1[static_cast<std::size_t>(index)]->SelectAllText();
}

// A mark outside the list selects nothing: with three marks, 3 is already too high, and a negative
// number turns into a huge one in the cast.
void Dateifrm::SelectMark() {
  const auto mark = static_cast<std::size_t>(state_.CurrentMark);
  if (viewer_ && mark < state_.Marks.size()) {
    viewer_->SelectRange(state_.Marks[mark], static_cast<int>(state_.SearchLength));
  }
}

// List1's right key calls this directly, even while the button is disabled, so the result of
// NextMark and not the button decides what happens. SelectMark reads CurrentMark and has to come
// after the move.
void Dateifrm::cmdNext_Click() {
  const MarkMove move = NextMark(state_);
  if (move.disableNext) cmdNext->setEnabled(false);
  if (move.enablePrev) cmdPrev->setEnabled(true);
  if (move.beep) platform::Beep();
  if (move.moved) SelectMark();
}

void Dateifrm::cmdPrev_Click() {
  const MarkMove move = PrevMark(state_);
  if (move.beep) platform::Beep();
  if (move.disablePrev) cmdPrev->setEnabled(false);
  if (move.enableNext) cmdNext->setEnabled(true);
  if (move.moved) SelectMark();
}

// The window does not close itself; ending the program is left to the callback.
void Dateifrm::cmdEnd_Click() {
  if (closeProgram_) closeProgram_();
}

void Dateifrm::SetNextEnabled(bool enabled) {
  cmdNext->setEnabled(enabled);
}

void Dateifrm::SetPrevNextEnabled(bool enabled) {
  cmdPrev->setEnabled(enabled);
  cmdNext->setEnabled(enabled);
}

std::string Dateifrm::SearchBoxText() const {
  return Utf8(Text1[0]->TypedText());
}

std::string Dateifrm::ReplacementBoxText() const {
  return Utf8(Text1[1]->TypedText());
}

std::string Dateifrm::CurrentFolder() const {
  return Dir1->Path();
}

// Shows a file in the lists without loading it. While FollowingFile is set, Dir1_Change keeps the
// viewer's text and CurrentFile, and File1_Click returns at once; without it, selecting the entry
// could load the file again.
void Dateifrm::FollowFile(const std::string& folder, const std::string& lowerName) {
  state_.FollowingFile = true;
  Drive1->ShowDriveOf(folder);
  if (Dir1->SetPath(folder)) {
    File1->SetPath(Dir1->Path());
    int found = -1;
    const std::vector<std::string>& entries = File1->Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // Only the entry is lowered, so the caller must pass lowerName in lower case: "MAIN.BAS" is
      // found by "main.bas", not by "Main.bas".
      if (platform::ToLowerAnsi(entries[i]) == lowerName) {
        found = static_cast<int>(i);
        break;
      }
    }
    // Stays -1 when no entry has the name.
    File1->SelectEntry(found);
  }
  state_.FollowingFile = false;
  state_.Modified = false;
}

// --- The lists ---------------------------------------------------------------------------------

void Dateifrm::Drive1_Change() {
  Label3->clear();
  const std::string drive = Drive1->Drive();
  if (drive.empty()) return;
  const char letter = static_cast<char>(platform::UpperAnsi(static_cast<unsigned char>(drive[0])));
  const auto known = driveFolders_.find(letter);
  // Returns to the folder last used on the drive, or starts at its root: "D:" without a remembered
  // folder gives "D:\".
  const std::string folder = known != driveFolders_.end() ? known->second : drive + "\\";
  // If the remembered folder does not open, the root is tried next; a root that has just failed is
  // not tried twice. Only then does the message appear, and the drive box goes back to the folder
  // still open.
  if (!Dir1->SetPath(folder) && (folder == drive + "\\" || !Dir1->SetPath(drive + "\\"))) {
    platform::ShowMessageBox("Gerät nicht verfügbar", kAppTitle, platform::MsgButtons::Ok);
    Drive1->ShowDriveOf(Dir1->Path());
  }
}

void Dateifrm::Dir1_Change() {
  if (searchRunning_) {
    // The search's later hits name files of the old folder: it ends, and they are not listed.
    runner_.Cancel();
    dropBatches_ = true;
  }
  Label3->clear();
  const std::string& folder = Dir1->Path();
  // Only paths with a drive letter are remembered: "C:\QuillSLL" is kept under C, while a network
  // path has a backslash in second place and is passed over.
  if (folder.size() >= 2 && folder[1] == ':') driveFolders_[folder[0]] = folder;
  File1->SetPath(folder);
  SetSearchFolder(state_, folder);
  // Hits are stored without the search folder, which is put in front when one is opened. Left in
  // the list, old hits would now point into the new folder.
  List1->Clear();
  if (!state_.FollowingFile) {
    if (viewer_) viewer_->Clear();
    state_.CurrentFile.clear();
  }
}

// Has to run before the next file is loaded, as loading replaces the text in question. Neither
// answer resets Modified here; the click handlers do that after loading.
void Dateifrm::AskToSaveViewerFile() {
  if (!state_.Modified || !viewer_ || !viewer_->HasText()) return;
  if (platform::ShowMessageBox(viewer::kSaveChangesQuestion,
                               "  SEEKWELL:", platform::MsgButtons::YesNo,
                               platform::MsgIcon::Question) == platform::MsgAnswer::Yes) {
    viewer_->SaveViewerFile();
  }
}

void Dateifrm::File1_Click() {
  if (state_.FollowingFile) return;
  Label3->clear();
  AskToSaveViewerFile();
  // While a search runs, the click loads nothing.
  if (searchRunning_) return;
  Anzeigen({}, "F");
  if (viewer_) viewer_->FocusText();
  state_.Modified = false;
}

void Dateifrm::File1_DblClick() {
  const std::string name = File1->SelectedName();
  if (!name.ends_with(".vbp")) return;
  // The parameter text goes unquoted, as the development environment expects it; the start's
  // result is not looked at.
  platform::StartDetached(state_.IdePath, Dir1->Path() + "\\" + name);
}

// The button follows the listing: with no entries there is nothing to write to the list file.
void Dateifrm::File1_PathChange() {
  cmdPrint->setEnabled(!File1->Entries().empty());
}

void Dateifrm::List1_Click() {
  const std::string entry = List1->SelectedEntry();
  if (entry.empty()) return;
  Label3->clear();
  AskToSaveViewerFile();
  // Mode "L" does not make Anzeigen disable these buttons, so it happens here, before loading, and
  // the viewer can enable them again through SetPrevNextEnabled.
  cmdPrev->setEnabled(false);
  cmdNext->setEnabled(false);
  state_.CurrentMark = 0;
  Anzeigen(state_.SearchFolder + entry, "L");
  if (viewer_) viewer_->FocusText();
  state_.Modified = false;
}

void Dateifrm::Hint(QWidget* list, int x, int y) {
  hints_.Anzeige(qobject_cast<QAbstractItemView*>(list), x, y, 0);
}

// --- Options and the file-type box -------------------------------------------------------------

void Dateifrm::Check1_Click() {
  Label3->clear();
  File1->SetPattern(Check1->isChecked() ? "*.*" : state_.PatternList);
}

void Dateifrm::Check2_Click() {
  Label3->clear();
  // Ticking the box changes no list. Unticking it puts List1 back to its laid-out top and height
  // and shows File1 with a fresh listing.
  if (Check2->isChecked()) return;
  PlaceList1(listTop_, listHeight_);
  File1->SetPath(Dir1->Path());
  File1->show();
}

void Dateifrm::Combo1_Click() {
  filterText_ = TrimBlanks(Utf8(Combo1->currentText()));
  File1->SetPattern(PatternForChosenType(filterText_, state_.PatternList));
  File1->SetPath(Dir1->Path());
}

void Dateifrm::Combo1_Change() {
  filterText_ = TrimBlanks(Utf8(Combo1->currentText()));
  // The box shows the typed text after one blank: "h" becomes " h". The text is set only if it
  // differs, because setting it moves the cursor to the end.
  const QString shown = FromHost(" " + filterText_);
  if (Combo1->currentText() != shown) Combo1->setEditText(shown);
  File1->SetPattern(PatternForTypedType(filterText_));
  File1->SetPath(Dir1->Path());
}

// --- Replace in all files and the list file ----------------------------------------------------

void Dateifrm::cmdAll_Click() {
  // Switched off before any question, so the button stays off on the early returns below as well.
  cmdAll->setEnabled(false);
  const QString find = Text1[0]->TypedText();
  const QString replacement = Text1[1]->TypedText();
  // An empty replacement deletes every hit, so it needs a Yes, and No is the default.
  if (replacement.isEmpty()) {
    const std::string question =
        "Wollen Sie in allen Dateien die Zeichenfolge\r\n'" + Utf8(find) + "'\r\nlöschen?";
    if (platform::ShowMessageBox(question, kAppTitle, platform::MsgButtons::YesNo,
                                 platform::MsgIcon::Question,
                                 platform::MsgAnswer::No) == platform::MsgAnswer::No) {
      return;
    }
  }
  if (List1->Count() == 0) {
    platform::Beep();
    return;
  }
  // Everything the run needs is gathered here, on the window's thread, before Start hands it over;
  // the worker does not have to ask the controls.
  ReplaceRequest request;
  request.folder = state_.SearchFolder;
  request.entries = List1->Entries();
  request.find = Utf8(find);
  request.replacement = Utf8(replacement);
  request.caseMode = state_.CompareMode;
  request.detectEncodings = state_.DetectEncodings;
  request.wholeWord = state_.WholeWord;
  request.journal = true;
  request.journalLimit = ReadUndoLimit(state_.AppFolder);
  // The files are rewritten on a worker thread while the windows keep painting and take no
  // input; files that could not be rewritten are passed over and named at the end.
  QApplication::setOverrideCursor(Qt::BusyCursor);
  // Set up before Start, so that no input gets through once files are being rewritten. A close
  // during the run arrives at EndReplaceOnClose.
  replaceInputBlock_ = std::make_unique<InputBlock>([this] { EndReplaceOnClose(); });
  replacer_.Start(std::move(request));
}

void Dateifrm::ReplaceFinished(std::vector<std::string> leftAlone) {
  // The block goes first, as the box below needs input; the cursor call pairs with the override in
  // cmdAll_Click.
  replaceInputBlock_.reset();
  QApplication::restoreOverrideCursor();
  // A run that kept an undo journal can be undone from its closing box; OK stays the default.
  const std::string journal = replacer_.journal();
  const platform::MsgAnswer answer = platform::ShowMessageBox(
      ReplaceAllReport(leftAlone, replacer_.notJournaled()), " Alles Ersetzen:",
      journal.empty() ? platform::MsgButtons::Ok : platform::MsgButtons::OkOther,
      leftAlone.empty() ? platform::MsgIcon::Information : platform::MsgIcon::Exclamation,
      platform::MsgAnswer::Ok, ButtonCaption(state_.Language, "Undo"));
  // The extra button is offered only with a journal, so this answer implies that journal is not
  // empty.
  if (answer == platform::MsgAnswer::Other) UndoReplace(journal);
}

void Dateifrm::UndoReplace(const std::string& journal) {
  if (platform::ShowMessageBox(kUndoQuestion, " Alles Ersetzen:", platform::MsgButtons::YesNo,
                               platform::MsgIcon::Question,
                               platform::MsgAnswer::No) != platform::MsgAnswer::Yes) {
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Runs on the window's own thread, so the window does not react until it returns; hence the wait
  // cursor.
  const UndoReport report = UndoReplaceRun(journal);
  QApplication::restoreOverrideCursor();
  // The plain information icon needs all three: no error, nothing in notKept and no file left
  // alone. A single file left alone is enough for the warning icon.
  const bool allBack =
      !report.error && report.notKept.empty() &&
      std::none_of(report.files.begin(), report.files.end(),
                   [](const UndoneFile& file) { return UndoLeftAlone(file.outcome); });
  platform::ShowMessageBox(
      UndoReportText(report), " Alles Ersetzen:", platform::MsgButtons::Ok,
      allBack ? platform::MsgIcon::Information : platform::MsgIcon::Exclamation);
}

void Dateifrm::EndReplaceOnClose() {
  // The files not reached yet are left; what was done is said before the program ends, and the
  // viewer's save question can be answered.
  const ReplaceTally tally = replacer_.Stop();
  QApplication::restoreOverrideCursor();
  std::string report = ReplaceStoppedReport(tally.rewritten, tally.leftAlone);
  // If the record cannot be added to the log, the report itself names the log's path, so the
  // failure shows in both the note and the box.
  if (!platform::AppendToLog(kLogName, ReplaceStoppedLogRecord(platform::Now(), state_.SearchFolder,
                                                               tally.rewritten, tally.leftAlone))) {
    report += "\r\n\r\nProtokoll: " + platform::LogPath(kLogName);
  }
  // Left before the box and removed once it is answered: a session that ends meanwhile takes
  // the box with it, and the next start shows it.
  const bool noted = !platform::LeaveNote(kStoppedRunNote, report);
  // LeaveNote gives a false result on success, hence the negation above; a note that was not left
  // is not removed either.
  platform::ShowMessageBox(report, " Alles Ersetzen:", platform::MsgButtons::Ok,
                           platform::MsgIcon::Exclamation);
  if (noted) platform::RemoveNote(kStoppedRunNote);
}

void Dateifrm::cmdPrint_Click() {
  if (!File1->Entries().empty()) {
    // Writes the names File1 shows at this moment, so the pattern in force decides what the list
    // contains.
    const WrittenListFile written = WriteListFile(DesktopFolder(), File1->Entries());
    if (written.error) {
      // The failure ends the command: no beep, which says the list was written.
      platform::ShowMessageBox(ListFileFailure(written), kAppTitle, platform::MsgButtons::Ok,
                               platform::MsgIcon::Exclamation);
      return;
    }
  }
  platform::Beep();
}

}  // namespace trovex::app
