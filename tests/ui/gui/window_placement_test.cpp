#include "ui/window_placement.h"

#include <gtest/gtest.h>

namespace shiliu::ui {
namespace {

TEST(WindowPlacement, CentresAsTheFrameRuleSays) {
  const struct {
    int width, height, screenWidth, screenHeight, scale;
    int left, top;
  } cases[] = {
      // At 100 % the window's centre is the screen's centre (fractions cut).
      {869, 490, 1920, 1080, 100, 525, 295},
      {1229, 658, 1920, 1080, 100, 345, 211},
      // At 125 % the size counts twice scaled: 960 - 869*1.5625/2, 540 - 490*1.5625/2.
      {869, 490, 1920, 1080, 125, 281, 157},
      {1080, 688, 2560, 1440, 150, 65, -54},
      // No known scale puts the top-left corner at the centre.
      {869, 490, 1920, 1080, 0, 960, 540},
      // A window larger than the screen is cut toward zero, not toward minus infinity.
      {2001, 1201, 1920, 1080, 100, -40, -60},
  };
  for (const auto& c : cases) {
    const WindowPlace place =
        CentredWindowPlace(c.width, c.height, c.screenWidth, c.screenHeight, c.scale);
    EXPECT_EQ(place.left, c.left) << c.width << "x" << c.height << " @" << c.scale;
    EXPECT_EQ(place.top, c.top) << c.width << "x" << c.height << " @" << c.scale;
  }
}

}  // namespace
}  // namespace shiliu::ui
