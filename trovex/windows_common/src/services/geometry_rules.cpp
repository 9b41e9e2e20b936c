// PlaceOnScreens, the stored form of a geometry and SplitterPosition.
#include "trovex/windows_common/services/geometry_rules.h"

#include <algorithm>
#include <charconv>

namespace trovex::app {
namespace {

// The shared area in square pixels, multiplied in 64 bits; rectangles that are apart or only touch
// along an edge give 0.
long long Overlap(const ScreenRect& a, const ScreenRect& b) {
  const long long w =
      std::min<long long>(a.x + a.width, b.x + b.width) - std::max<long long>(a.x, b.x);
  const long long h =
      std::min<long long>(a.y + a.height, b.y + b.height) - std::max<long long>(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

std::optional<ScreenRect> PlaceOnScreens(const ScreenRect& saved,
                                         const std::vector<ScreenRect>& screens) {
  const ScreenRect* best = nullptr;
  long long bestOverlap = 0;
  for (const ScreenRect& screen : screens) {
    const long long overlap = Overlap(saved, screen);
    // Strictly greater, so the first of equally covered screens wins and one with no overlap is
    // never chosen.
    if (overlap > bestOverlap) {
      best = &screen;
      bestOverlap = overlap;
    }
  }
  if (!best) return std::nullopt;
  ScreenRect placed = saved;
  // The size is cut before the position is clamped; otherwise the upper bound could fall below the
  // lower, which std::clamp forbids. A window 400 wide at x 1800 on a screen 0 to 1920 moves to
  // 1520.
  placed.width = std::min(placed.width, best->width);
  placed.height = std::min(placed.height, best->height);
  placed.x = std::clamp(placed.x, best->x, best->x + best->width - placed.width);
  placed.y = std::clamp(placed.y, best->y, best->y + best->height - placed.height);
  return placed;
}

std::string GeometryText(const ScreenRect& rect) {
  return std::to_string(rect.x) + "," + std::to_string(rect.y) + "," + std::to_string(rect.width) +
         "," + std::to_string(rect.height);
}

std::optional<ScreenRect> ParseGeometry(std::string_view text) {
  int values[4] = {};
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  for (int i = 0; i < 4; ++i) {
    // Takes a minus sign but no leading space or plus; a number too large for int is an error too.
    const auto [next, error] = std::from_chars(at, end, values[i]);
    if (error != std::errc()) return std::nullopt;
    at = next;
    if (i < 3) {
      if (at == end || *at != ',') return std::nullopt;
      ++at;
    }
  }
  if (at != end || values[2] <= 0 || values[3] <= 0) return std::nullopt;
  return ScreenRect{values[0], values[1], values[2], values[3]};
}

int SplitterPosition(int wanted, int leftEdge, int rightEdge, int barWidth, int minimumWidth) {
  const int lowest = leftEdge + minimumWidth;
  // With edges 0 and 500, a bar of 5 and a minimum of 100, the range is 100 to 395.
  const int highest = rightEdge - minimumWidth - barWidth;
  // Without room for both minimums the left side keeps its own.
  if (highest < lowest) return lowest;
  return std::clamp(wanted, lowest, highest);
}

}  // namespace trovex::app
