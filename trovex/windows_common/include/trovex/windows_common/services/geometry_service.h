// GeometryService: the outside service "Sashwork.geo" that restores, stores and splits windows.
#pragma once

#include <Qt>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "trovex/windows_common/services/outside_service.h"

class QWidget;

namespace trovex::app {

inline constexpr std::string_view kGeometryServiceId = "Sashwork.geo";

// The splitter items: the bar and the controls on its two sides.
struct SplitterItems {
  QWidget* bar = nullptr;
  std::vector<QWidget*> left;   // Dir1, Drive1: their width ends at the bar
  std::vector<QWidget*> right;  // File1, List1: they start after the bar
  bool dragging = false;
  int grabX = 0;  // where the bar was grabbed, in the bar's own pixels
};

// The collection a window hands to the service: the window first, then the keyed items.
struct GeoItems {
  QWidget* window = nullptr;
  std::optional<std::array<int, 4>> FC;  // "FC": 0, 0, screen width, screen height (twips)
  std::string Pfad;                      // "Pfad": the program folder, ending in "\"
  std::string Titel;                     // "Titel": the application title
  int GeoArt = 0;                        // "GeoArt": the window's GeoMode
  SplitterItems splitter;                // kept by AddTheRest for Trennung
};

// Every call may replace items; the caller keeps what comes back (here: what the reference holds
// afterwards). The windows are told apart by their object names, under which their geometry is
// stored in the per-user settings store of the application named by Titel.
class GeometryService : public OutsideService {
 public:
  // The viewer's set-up: reads the saved geometry of items.window into items; FormGeo applies it.
  virtual void GeoLaden(GeoItems& items, int geoMode) = 0;
  virtual void FormGeo(GeoItems& items) = 0;
  // Stores the window's position and size (at unload).
  virtual void GeoSchreiben(GeoItems& items) = 0;
  // On every resize of the window.
  virtual void FormSize(GeoItems& items) = 0;
  // The splitter: phase "v" (button pressed), "m" (mouse moved, x in the bar's pixels), "u"
  // (released). kind 1 is the vertical bar.
  virtual void Trennung(int kind, GeoItems& items, Qt::MouseButtons buttons, std::string_view phase,
                        int x) = 0;
  // Collects the bar and the controls on its sides; the caller keeps both first arguments.
  virtual void AddToTA(SplitterItems& splitterItems, QWidget*& bar,
                       std::pair<QWidget*, QWidget*> leftPair,
                       std::pair<QWidget*, QWidget*> rightPair) = 0;
  // The main window's set-up: keeps the splitter items in items and restores the saved geometry.
  virtual void AddTheRest(GeoItems& items, SplitterItems& splitterItems,
                          std::string_view programFolder, std::string_view title, int geoMode) = 0;
};

// The program's own "Sashwork.geo": geometry kept in the per-user settings store.
std::unique_ptr<OutsideService> CreateSashworkGeo();

}  // namespace trovex::app
