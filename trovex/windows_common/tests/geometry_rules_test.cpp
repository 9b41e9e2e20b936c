// The geometry service's arithmetic.
#include "trovex/windows_common/services/geometry_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace trovex::app {
namespace {

// Checks the pure arithmetic behind window placement, the stored text form and the splitter
// limits, using tables of inputs and expected results. No window or settings store is needed,
// since the screens are plain rectangles. The second case has 80 columns on the first screen and
// 320 on the second, so it moves to x 1280; the third is pulled back to 1280 - 400 = 880 and 1024
// - 300 = 724.
TEST(GeometryRules, PlacesSavedGeometryOnAScreen) {
  const std::vector<ScreenRect> screens = {{0, 0, 1280, 1024}, {1280, 0, 800, 600}};
  const struct {
    ScreenRect saved;
    std::optional<ScreenRect> placed;
  } cases[] = {
      {{100, 100, 400, 300}, ScreenRect{100, 100, 400, 300}},    // inside: kept
      {{1200, 100, 400, 300}, ScreenRect{1280, 100, 400, 300}},  // mostly on the second screen
      {{1000, 900, 400, 300}, ScreenRect{880, 724, 400, 300}},   // pulled inside
      {{5000, 5000, 400, 300}, std::nullopt},                    // off every screen: ignored
      {{-10, 0, 2000, 2000}, ScreenRect{0, 0, 1280, 1024}},      // cut to the screen
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlaceOnScreens(c.saved, screens), c.placed) << GeometryText(c.saved);
  }
}

TEST(GeometryRules, StoredFormRoundTrips) {
  const ScreenRect rect{-5, 20, 353, 502};
  EXPECT_EQ(ParseGeometry(GeometryText(rect)), rect);
  for (const char* bad : {"", "1,2,3", "1,2,3,4,5", "a,b,c,d", "1,2,0,4", "1,2,3,-4"}) {
    EXPECT_EQ(ParseGeometry(bad), std::nullopt) << bad;
  }
}

TEST(GeometryRules, SplitterKeepsAMinimumOnEachSide) {
  // With edges 3 and 353, a bar 2 wide and 40 kept per side, the range runs from 3 + 40 = 43 to
  // 353 - 40 - 2 = 311.
  const std::pair<int, int> cases[] = {{150, 150}, {10, 43}, {400, 311}};
  for (const auto& [wanted, position] : cases) {
    EXPECT_EQ(SplitterPosition(wanted, 3, 353, 2, 40), position) << wanted;
  }
}

}  // namespace
}  // namespace trovex::app
