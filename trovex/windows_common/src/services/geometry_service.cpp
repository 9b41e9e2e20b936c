// SashworkGeo: window geometry restored from and stored in the per-user settings store, and the
// splitter dragged with the controls on its two sides.
#include "trovex/windows_common/services/geometry_service.h"

#include <platform/settings.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <map>

#include "trovex/windows_common/services/geometry_rules.h"

namespace trovex::app {
namespace {

// Restores a window's place and size from the settings store, writes them back, and moves a
// splitter bar between two pairs of controls. AddToTA fills the splitter record, then AddTheRest
// runs the restore: GeoLaden reads the stored rectangle into saved_, FormGeo applies it, and the
// stored bar position follows. FormGeo and FormSize keep the last normal rectangle in last_, which
// GeoSchreiben uses for a minimised or maximised window. Restored and dragged bar positions both
// go through MoveBar.
constexpr std::string_view kSection = "Geometry";
constexpr int kMinimumSideWidth = 40;  // pixels each side of the splitter keeps

std::vector<ScreenRect> AvailableScreens() {
  std::vector<ScreenRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect r = screen->availableGeometry();
    // The available geometry leaves out areas such as the taskbar, so a window is not fitted
    // underneath them.
    screens.push_back({r.x(), r.y(), r.width(), r.height()});
  }
  return screens;
}

bool FixedSize(const QWidget& window) {
  return window.minimumSize() == window.maximumSize();
}

std::string WindowKey(const QWidget& window) {
  // The object name is the settings key, so windows under one title need distinct names to keep
  // separate entries.
  return window.objectName().toStdString();
}

std::string Application(const GeoItems& items) {
  return items.Titel.empty() ? std::string("Seekwell") : items.Titel;
}

class SashworkGeo final : public GeometryService {
 public:
  void GeoLaden(GeoItems& items, int geoMode) override {
    items.GeoArt = geoMode;
    if (!items.window) return;
    // Drops the result of an earlier load, so FormGeo cannot apply it when nothing usable is
    // stored now.
    saved_.erase(items.window);
    const std::optional<ScreenRect> stored =
        ParseGeometry(platform::GetSetting(Application(items), kSection, WindowKey(*items.window)));
    if (!stored) return;
    // A geometry that lies off every screen is forgotten; the design place stays.
    if (const std::optional<ScreenRect> placed = PlaceOnScreens(*stored, AvailableScreens())) {
      saved_[items.window] = *placed;
    }
  }

  void FormGeo(GeoItems& items) override {
    if (!items.window) return;
    const auto found = saved_.find(items.window);
    if (found == saved_.end()) return;
    const ScreenRect& rect = found->second;
    // A window whose minimum and maximum sizes are equal is only moved; its stored size is
    // ignored.
    if (!FixedSize(*items.window)) items.window->resize(rect.width, rect.height);
    items.window->move(rect.x, rect.y);
    last_[items.window] = rect;
  }

  void GeoSchreiben(GeoItems& items) override {
    if (!items.window) return;
    QWidget& window = *items.window;
    ScreenRect rect{window.x(), window.y(), window.width(), window.height()};
    // A minimised or maximised window stores the last normal geometry it had.
    if (window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) {
      const auto found = last_.find(&window);
      // With no normal geometry seen yet, nothing is written and the earlier entries stay, the
      // splitter's included.
      if (found == last_.end()) return;
      rect = found->second;
    }
    const std::string application = Application(items);
    platform::SaveSetting(application, kSection, WindowKey(window), GeometryText(rect));
    if (items.splitter.bar) {
      platform::SaveSetting(application, kSection, WindowKey(window) + ".split",
                            std::to_string(items.splitter.bar->x()));
    }
  }

  void FormSize(GeoItems& items) override {
    if (!items.window || !items.window->isVisible()) return;
    const QWidget& window = *items.window;
    if (window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) return;
    last_[items.window] = {window.x(), window.y(), window.width(), window.height()};
  }

  void Trennung(int kind, GeoItems& items, Qt::MouseButtons buttons, std::string_view phase,
                int x) override {
    SplitterItems& split = items.splitter;
    if (kind != 1 || !split.bar) return;
    if (phase == "v") {
      // A press with another button ends the drag state, so later moves leave the bar alone.
      split.dragging = (buttons & Qt::LeftButton) != 0;
      split.grabX = x;
    } else if (phase == "m") {
      if (split.dragging && (buttons & Qt::LeftButton))
        MoveBar(split, split.bar->x() + x - split.grabX);
    } else if (phase == "u") {
      split.dragging = false;
    }
  }

  void AddToTA(SplitterItems& splitterItems, QWidget*& bar, std::pair<QWidget*, QWidget*> leftPair,
               std::pair<QWidget*, QWidget*> rightPair) override {
    splitterItems = SplitterItems{};
    splitterItems.bar = bar;
    // MoveBar dereferences all four controls unchecked, so none may be null.
    splitterItems.left = {leftPair.first, leftPair.second};
    splitterItems.right = {rightPair.first, rightPair.second};
  }

  void AddTheRest(GeoItems& items, SplitterItems& splitterItems, std::string_view programFolder,
                  std::string_view title, int geoMode) override {
    items.Pfad = programFolder;
    // The title must be set before GeoLaden, because Application builds the settings key from it.
    items.Titel = title;
    items.splitter = splitterItems;
    GeoLaden(items, geoMode);
    FormGeo(items);
    if (items.window && items.splitter.bar) {
      const std::string split =
          platform::GetSetting(Application(items), kSection, WindowKey(*items.window) + ".split");
      // Text that is not a number becomes 0, which SplitterPosition then limits like any other
      // wanted position.
      if (!split.empty()) MoveBar(items.splitter, std::atoi(split.c_str()));
    }
    splitterItems = items.splitter;
  }

 private:
  static void MoveBar(SplitterItems& split, int wanted) {
    QWidget& bar = *split.bar;
    int leftEdge = bar.x();
    int rightEdge = bar.x() + bar.width();
    for (const QWidget* w : split.left) leftEdge = std::min(leftEdge, w->x());
    for (const QWidget* w : split.right) rightEdge = std::max(rightEdge, w->x() + w->width());
    const int position =
        SplitterPosition(wanted, leftEdge, rightEdge, bar.width(), kMinimumSideWidth);
    // Left controls grow by delta while right ones shift by it and shrink by it, so the outer
    // edges stay put. Moving the bar from 150 to 43 gives -107: the left side loses 107 pixels and
    // the right side gains them.
    const int delta = position - bar.x();
    if (delta == 0) return;
    bar.move(position, bar.y());
    for (QWidget* w : split.left) w->resize(w->width() + delta, w->height());
    for (QWidget* w : split.right)
      w->setGeometry(w->x() + delta, w->y(), w->width() - delta, w->height());
  }

  std::map<const QWidget*, ScreenRect> saved_;  // read by GeoLaden, applied by FormGeo
  std::map<const QWidget*, ScreenRect> last_;   // the last normal geometry seen
};

}  // namespace

std::unique_ptr<OutsideService> CreateSashworkGeo() {
  return std::make_unique<SashworkGeo>();
}

}  // namespace trovex::app
