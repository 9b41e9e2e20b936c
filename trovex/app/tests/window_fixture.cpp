// The window tests' fixture.
#include "window_fixture.h"

#include <QPushButton>

#include "file_list_box.h"
#include "result_list.h"
#include "text_box.h"
#include "trovex/settings_files.h"

namespace trovex::app::testing {

// Builds the state and services in the constructor, then drives one main window per test with Qt
// key and mouse events. Open has to come before the other helpers, since they all reach through
// window, which is null until then. Search and ReplaceInAll wait up to 20 seconds for the run to
// end, so Results and Files can be read straight after them.
WindowTest::WindowTest() {
  geo.reset(static_cast<GeometryService*>(CreateSashworkGeo().release()));
  hints.reset(static_cast<HintService*>(CreateHovertipEntry().release()));
  state.PatternList = std::string(kDefaultPatternList);
  state.Language = kLanguageGerman;
  state.AppFolder = "C:\\App\\";
}

// The window goes first, while the viewer, the services and the state handed to it in Open still
// exist.
WindowTest::~WindowTest() {
  window.reset();
}

Dateifrm& WindowTest::Open(const std::string& folder) {
  state.StartFolder = folder;
  window = std::make_unique<Dateifrm>(state, *geo, *hints, [this] { ++closeRequests; });
  window->Load();
  window->SetViewer(&viewer);
  window->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  return *window;
}

void WindowTest::WaitForSearch() {
  EXPECT_TRUE(QTest::qWaitFor([this] { return !window->SearchRunning(); }, 20000));
}

void WindowTest::ReplaceInAll() {
  QTest::mouseClick(window->cmdAll, Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([this] { return !window->ReplaceRunning(); }, 20000));
}

void WindowTest::Search(const QString& text) {
  window->Text1[0]->setPlainText(text);
  QTest::keyClick(window->Text1[0], Qt::Key_Return);
  WaitForSearch();
}

std::vector<std::string> WindowTest::Results() const {
  return window->List1->Entries();
}

std::vector<std::string> WindowTest::Files() const {
  return window->File1->Entries();
}

}  // namespace trovex::app::testing
