// The window-free rules of the geometry service: where a saved window may go, how it is stored,
// and how far the splitter may move.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trovex::app {

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenRect&) const = default;
};

// The saved rectangle moved (and, if it is larger, cut) into the screen it overlaps most; nothing
// when it overlaps no screen at all.
std::optional<ScreenRect> PlaceOnScreens(const ScreenRect& saved,
                                         const std::vector<ScreenRect>& screens);

// "x,y,width,height", and back; nothing for a text that is not four integers with a positive size.
std::string GeometryText(const ScreenRect& rect);
std::optional<ScreenRect> ParseGeometry(std::string_view text);

// The bar's left edge for a wanted one: the controls left of the bar start at leftEdge, those
// right of it end at rightEdge, and each side keeps at least minimumWidth.
int SplitterPosition(int wanted, int leftEdge, int rightEdge, int barWidth, int minimumWidth);

}  // namespace trovex::app
