// Twips to pixels at the common screen resolutions.
#include "trovex/windows_common/twips.h"

#include <gtest/gtest.h>

namespace trovex::app {
namespace {

TEST(Twips, ScaleWithTheScreenAndRoundToTheNearestPixel) {
  const struct {
    int twips, dpi, pixels;
  } cases[] = {
      {1440, 96, 96},   {330, 96, 22},  {15, 96, 1},  {7, 96, 0},   {8, 96, 1},
      {1440, 120, 120}, {330, 120, 28}, {15, 144, 2}, {10, 144, 1}, {0, 192, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " twips at " << c.dpi;
  }
}

}  // namespace
}  // namespace trovex::app
