// The main window's search as a user runs it: a subfolder search of a tree, the time from a click
// on Stop to the end of the search, and 100,000 hits added to the result list.
//
// TROVEX_BENCH_TREE (default /usr/include) and TROVEX_BENCH_TEXT (default "size_t") choose the
// searched tree and text; the file type is "h".
#include <benchmark/benchmark.h>
#include <platform/drives.h>
#include <platform/files.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "dateifrm.h"
#include "folder_list.h"
#include "result_list.h"
#include "text_box.h"
#include "trovex/settings_files.h"
#include "trovex/windows_common/services/geometry_service.h"
#include "trovex/windows_common/services/hint_service.h"

namespace trovex::app {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string EnvOr(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

// A main window on folder with a stand-in viewer, its file type set to typed.
class BenchWindow {
 public:
  BenchWindow(const std::string& folder, const std::string& typed) {
    state_.PatternList = std::string(kDefaultPatternList);
    state_.StartFolder = folder;
    geo_.reset(static_cast<GeometryService*>(CreateSashworkGeo().release()));
    hints_.reset(static_cast<HintService*>(CreateHovertipEntry().release()));
    window_ = std::make_unique<Dateifrm>(state_, *geo_, *hints_, [] {});
    window_->Load();
    window_->show();
    window_->Combo1->lineEdit()->selectAll();
    QTest::keyClicks(window_->Combo1->lineEdit(), QString::fromStdString(typed));
    window_->Check2->setChecked(true);
  }

  Dateifrm& operator*() { return *window_; }
  Dateifrm* operator->() { return window_.get(); }

  void WaitForSearch() {
    while (window_->SearchRunning()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }

 private:
  AppState state_;
  std::unique_ptr<GeometryService> geo_;
  std::unique_ptr<HintService> hints_;
  std::unique_ptr<Dateifrm> window_;
};

std::string WindowsFolder(const std::string& host) {
  return platform::ToWindowsPath(host);
}

void BM_WindowSubfolderSearch(benchmark::State& state) {
  const std::string tree = EnvOr("TROVEX_BENCH_TREE", "/usr/include");
  const std::string text = EnvOr("TROVEX_BENCH_TEXT", "size_t");
  BenchWindow window(WindowsFolder(tree), "h");
  window->Text1[0]->setPlainText(QString::fromStdString(text));
  for (auto _ : state) {
    QTest::mouseClick(window->cmdSearch, Qt::LeftButton);
    window.WaitForSearch();
  }
  state.counters["hits"] = window->List1->Count();
}
BENCHMARK(BM_WindowSubfolderSearch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A tree of 60 folders with 300 files each; Stop is clicked once the first hits are shown.
void BM_WindowStopLatency(benchmark::State& state) {
  const fs::path root =
      fs::temp_directory_path() / ("trovex-stop-bench-" + std::to_string(getpid()));
  for (int folder = 0; folder < 60; ++folder) {
    const fs::path dir = root / ("folder" + std::to_string(100 + folder));
    fs::create_directories(dir);
    for (int file = 0; file < 300; ++file) {
      platform::WriteWholeFile((dir / ("file" + std::to_string(file) + ".txt")).string(),
                               std::string(2000, 'x') + " needle\r\n");
    }
  }
  BenchWindow window(WindowsFolder(root.string()), "txt");
  window->Text1[0]->setPlainText("needle");
  double worst = 0;
  for (auto _ : state) {
    QTest::mouseClick(window->cmdSearch, Qt::LeftButton);
    while (window->List1->Count() == 0 && window->SearchRunning()) {
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const Clock::time_point click = Clock::now();
    QTest::mouseClick(window->cmdStop, Qt::LeftButton);
    window.WaitForSearch();
    const double seconds = std::chrono::duration<double>(Clock::now() - click).count();
    state.SetIterationTime(seconds);
    worst = std::max(worst, seconds);
  }
  state.counters["worst_ms"] = worst * 1000;
  fs::remove_all(root);
}
BENCHMARK(BM_WindowStopLatency)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// 100,000 hits reach the result list in batches of 1,000, as the search hands them over, and
// the list is painted.
void BM_ResultListAdd100k(benchmark::State& state) {
  ResultList list;
  list.resize(190, 147);
  list.show();
  std::vector<std::string> names;
  for (int i = 0; i < 100000; ++i) names.push_back("folder\\sub\\file" + std::to_string(i) + ".h");
  for (auto _ : state) {
    list.Clear();
    for (std::size_t start = 0; start < names.size(); start += 1000) {
      list.Append(
          std::vector<std::string>(names.begin() + static_cast<std::ptrdiff_t>(start),
                                   names.begin() + static_cast<std::ptrdiff_t>(start + 1000)));
      QApplication::processEvents();
    }
    list.repaint();
  }
  state.counters["rows"] = list.Count();
}
BENCHMARK(BM_ResultListAdd100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
}  // namespace trovex::app

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("WORKBENCH_BATCH", "1", 0);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
