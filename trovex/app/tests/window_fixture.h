// The fixture of the window tests: a drive tree, a Qt application, the real services and a
// stand-in viewer that records what the main window asks of it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dateifrm.h"
#include "trovex/windows_common/services/geometry_service.h"
#include "trovex/windows_common/services/hint_service.h"
#include "trovex/windows_common/window_links.h"
#include "workbench_testing/test_tree.h"

namespace trovex::app::testing {

class RecordingViewer : public ViewerLink {
 public:
  void LoadFile(const std::string& name, std::string_view mode) override {
    loads.emplace_back(name, std::string(mode));
  }
  void RefreshArr() override {}
  bool SaveViewerFile() override {
    ++saves;
    return true;
  }
  void Clear() override { ++clears; }
  bool HasText() const override { return hasText; }
  void SelectRange(int start, int length) override { selections.emplace_back(start, length); }
  void SetNextEnabled(bool) override {}
  void FocusText() override { ++focused; }

  std::vector<std::pair<std::string, std::string>> loads;
  std::vector<std::pair<int, int>> selections;
  int saves = 0;
  int clears = 0;
  int focused = 0;
  bool hasText = false;
};

class WindowTest : public platform::testing::DriveTreeTest {
 protected:
  WindowTest();
  ~WindowTest() override;

  // A loaded, shown main window on folder (Windows form), with the stand-in viewer.
  Dateifrm& Open(const std::string& folder);
  // Waits until the running search has ended.
  void WaitForSearch();
  // Clicks "In allen Dateien ersetzen" and waits for its end.
  void ReplaceInAll();
  // Types text into the search box and presses Enter.
  void Search(const QString& text);
  std::vector<std::string> Results() const;
  std::vector<std::string> Files() const;

  AppState state;
  RecordingViewer viewer;
  std::unique_ptr<GeometryService> geo;
  std::unique_ptr<HintService> hints;
  std::unique_ptr<Dateifrm> window;
  int closeRequests = 0;
};

}  // namespace trovex::app::testing
