// Dateifrm's search command: the engine on a worker, hits in batches, the status line at the end.
#include <platform/beep.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "dateifrm.h"
#include "dateifrm_layout.h"
#include "file_list_box.h"
#include "folder_list.h"
#include "result_list.h"
#include "text_box.h"
#include "trovex/windows_common/qt_text.h"
#include "trovex/windows_common/twips.h"

namespace trovex::app {

void Dateifrm::cmdSearch_Click() {
  if (searchRunning_) return;  // one search at a time; Enter reaches here while it runs
  SetSearchFolder(state_, Dir1->Path());
  searchRunning_ = true;
  // A Stop pressed while no search ran is forgotten.
  state_.StopRequested = false;
  List1->Clear();
  if (viewer_) viewer_->Clear();
  state_.CurrentFile.clear();
  const QString typed = Text1[0]->TypedText();
  state_.SearchTextUtf8 = Utf8(typed);
  state_.SearchText = ToAnsi(typed);
  state_.SearchLength = state_.SearchText.size();
  if (state_.SearchText.empty()) {
    platform::Beep();
    Text1[0]->setFocus();
    searchRunning_ = false;
    return;
  }

  SearchRequest request;
  request.folder = state_.SearchFolder;
  request.text = state_.SearchTextUtf8;
  request.caseMode = state_.CompareMode;
  request.detectEncodings = state_.DetectEncodings;
  request.wholeWord = state_.WholeWord;
  treeSearch_ = Check2->isChecked();
  if (treeSearch_) {
    cmdSearch->setEnabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    cmdStop->setCursor(Qt::BusyCursor);
    File1->hide();
    PlaceList1(File1->y() + TwipsToPixels(15, dpi_), List1->height() + List1->y() - File1->y());
    request.subfolders = true;
    request.patterns = File1->Pattern();
  } else {
    if (File1->Entries().empty()) {
      searchRunning_ = false;
      return;
    }
    cmdSearch->setEnabled(false);
    request.fileEntries = File1->Entries();
    searchedListing_ = File1->Listing();
  }
  runner_.Start(std::move(request));
}

void Dateifrm::SearchBatch(HitBatch&& batch) {
  if (dropBatches_) return;
  if (!batch.folder.empty()) Label3->setText(ShownName(batch.folder));
  // The single-folder search marks each hit in the file list as it finds it; a list built again
  // meanwhile (another file type) is marked by the hit's name.
  if (!batch.entries.empty()) {
    if (File1->Listing() == searchedListing_)
      File1->SelectEntry(static_cast<int>(batch.entries.back()));
    else
      File1->SelectName(batch.hits.back());
  }
  List1->Append(std::move(batch.hits));
}

void Dateifrm::SearchFinished(bool stopped) {
  if (treeSearch_) {
    QApplication::restoreOverrideCursor();
    cmdStop->unsetCursor();
    platform::Beep();
  }
  // Stop ends only the tree walk; a single-folder search ends early only when the window closes
  // or its folder changes.
  Label3->setText(stopped ? "Suche abgebrochen!" : "FERTIG!");
  dropBatches_ = false;
  cmdSearch->setEnabled(true);
  state_.StopRequested = false;
  searchRunning_ = false;
  Text1[0]->SelectAllText();
  Text1[0]->setFocus();
  cmdAll->setEnabled(true);
}

void Dateifrm::cmdStop_Click() {
  if (!searchRunning_) return;
  state_.StopRequested = true;
  if (treeSearch_) runner_.Stop();
}

}  // namespace trovex::app
