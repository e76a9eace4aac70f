#pragma once

namespace shiliu::ui {

struct WindowPlace {
  int left = 0;
  int top = 0;
};

// Where a framed window goes when it opens: screenWidth x screenHeight are the pixels of
// the display mode (not scaled), scalePercent the display scale (100, 125, 150; 0 when
// unknown). The window's centre lands on the screen's centre at 100 %; at other scales
// the size is scaled twice, as the frame has always done: left = SW/2 - ((W*S)/2)*S with
// S = scalePercent/100, cut toward zero, and the same for top. A scale of 0 puts the
// top-left corner at the centre of the screen.
WindowPlace CentredWindowPlace(int clientWidth, int clientHeight, int screenWidth, int screenHeight,
                               int scalePercent);

}  // namespace shiliu::ui
