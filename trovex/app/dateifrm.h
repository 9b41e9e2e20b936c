// Dateifrm: the main search window, its controls, its load and every command and event.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "input_block.h"
#include "replace_runner.h"
#include "search_runner.h"
#include "trovex/app_state.h"
#include "trovex/windows_common/services/geometry_service.h"
#include "trovex/windows_common/services/hint_service.h"
#include "trovex/windows_common/window_links.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace trovex::app {

class DriveList;
class FileListBox;
class FolderList;
class ResultList;
class SplitterBar;
class TextBox;

class Dateifrm : public QWidget, public MainWindowLink {
 public:
  // closeProgram ends the program (CloseProgram); the services outlive the window.
  Dateifrm(AppState& state, GeometryService& geo, HintService& hints,
           std::function<void()> closeProgram);
  ~Dateifrm() override;

  void SetViewer(ViewerLink* viewer) { viewer_ = viewer; }
  // The window's load: captions, the file-type box, the lists, the geometry set-up.
  void Load();

  // MainWindowLink.
  void Anzeigen(const std::string& name, std::string_view mode) override;
  void MarkText(int index) override;
  void cmdPrev_Click() override;
  void cmdNext_Click() override;
  void cmdEnd_Click() override;
  void SetNextEnabled(bool enabled) override;
  void SetPrevNextEnabled(bool enabled) override;
  std::string SearchBoxText() const override;
  std::string ReplacementBoxText() const override;
  std::string CurrentFolder() const override;
  void FollowFile(const std::string& folder, const std::string& lowerName) override;

  void cmdSearch_Click();
  bool SearchRunning() const { return searchRunning_; }
  // Replace in all listed files runs on after its click until "Fertig!".
  bool ReplaceRunning() const { return replacer_.Running(); }

  // The controls by their names, for the services and tests.
  DriveList* Drive1;
  FolderList* Dir1;
  SplitterBar* Picture1;
  FileListBox* File1;
  ResultList* List1;
  std::array<QLabel*, 2> Label1;
  std::array<TextBox*, 2> Text1;
  QCheckBox* Check1;
  QCheckBox* Check2;
  QCheckBox* Check3;
  QCheckBox* Check4;
  QPushButton* cmdAll;
  QPushButton* cmdSearch;
  QPushButton* cmdPrev;
  QPushButton* cmdNext;
  QComboBox* Combo1;
  QPushButton* cmdPrint;
  QPushButton* cmdStop;
  QPushButton* cmdEnd;
  QLabel* Label3;
  QLabel* Label2;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void CreateControls();
  void ApplyCaptions();
  void FillFileTypeBox();
  void GeometrySetUp();
  void ConnectEvents();
  void DisconnectEvents();
  int Pixels(int twips) const;
  void PlaceList1(int top, int height);

  void Drive1_Change();
  void Dir1_Change();
  void File1_Click();
  void File1_DblClick();
  void File1_PathChange();
  void List1_Click();
  void Check1_Click();
  void Check2_Click();
  void Combo1_Click();
  void Combo1_Change();
  void cmdStop_Click();
  void cmdAll_Click();
  void cmdPrint_Click();
  void Hint(QWidget* list, int x, int y);

  void AskToSaveViewerFile();
  void SearchBatch(HitBatch&& batch);
  void SearchFinished(bool stopped);
  void ReplaceFinished(std::vector<std::string> leftAlone);
  // Undoes the run whose journal is named, after asking (No is the default), and says what it did.
  void UndoReplace(const std::string& journal);
  void EndReplaceOnClose();
  void SelectMark();

  AppState& state_;
  GeometryService& geo_;
  HintService& hints_;
  std::function<void()> closeProgram_;
  ViewerLink* viewer_ = nullptr;
  SearchRunner runner_;
  ReplaceRunner replacer_;
  std::unique_ptr<InputBlock> replaceInputBlock_;  // from the start of replacer_'s run

  bool searchRunning_ = false;
  bool treeSearch_ = false;            // the running search walks the subfolders
  bool dropBatches_ = false;           // the folder changed under the running search
  std::uint64_t searchedListing_ = 0;  // File1's listing the single-folder search goes through
  int listHeight_ = 0;                 // List1 as laid out, in pixels
  int listTop_ = 0;
  int geoMode_ = 1;
  GeoItems geoItems_;
  std::string filterText_;
  std::map<char, std::string> driveFolders_;  // the current folder of each drive visited
  int dpi_ = 96;
};

}  // namespace trovex::app
