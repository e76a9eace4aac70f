#include "ui/window_placement.h"

namespace shiliu::ui {

WindowPlace CentredWindowPlace(int clientWidth, int clientHeight, int screenWidth, int screenHeight,
                               int scalePercent) {
  const double scale = scalePercent / 100.0;
  const double left = screenWidth / 2.0 - (clientWidth * scale / 2.0) * scale;
  const double top = screenHeight / 2.0 - (clientHeight * scale / 2.0) * scale;
  // static_cast cuts toward zero, also for a window larger than the screen.
  return {static_cast<int>(left), static_cast<int>(top)};
}

}  // namespace shiliu::ui
