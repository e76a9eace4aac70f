#pragma once

#include "ui/app_window.h"

class QWidget;

namespace shiliu {

// The blogger window ("青蚨博主解析"), the home window: the embedded browser in the shape
// box "外形框_浏览", the blogger's profile and works list. This class is the frame: form,
// players and navigation; its close button ends the program. Visit, capture and works
// behaviour attach through form(), browserArea() and the players.
class BloggerWindow : public ui::AppWindow {
 public:
  explicit BloggerWindow(ui::Navigator& navigator);

  // The framed area the browser view fills.
  QWidget* browserArea() const;
};

}  // namespace shiliu
