#pragma once

#include <QTimer>
#include <atomic>
#include <string>
#include <vector>

namespace shiliu {

namespace ui {
class Form;
}

// An image post's pictures shown one after another in a picture box of the video window,
// where a video would play. The pictures are fetched on a worker and join the show as
// they arrive; until the first one has, the box keeps what it shows (the cover). UI
// thread.
class PictureShow {
 public:
  // How long each picture stays.
  static constexpr int kPeriodMs = 2500;

  explicit PictureShow(ui::Form& form);

  // Starts showing the pictures at `addresses` in the picture box `picture`, over and
  // over, ending any show that ran before. Pictures that cannot be fetched or decoded are
  // left out.
  void start(const char* picture, const std::vector<std::string>& addresses);
  // Ends the show; the box keeps the picture it shows.
  void stop();

  // The picture box of the running show (nullptr when none runs), the pictures arrived so
  // far and the index of the one shown (-1 before the first arrived).
  const char* picture() const { return m_picture; }
  int arrived() const { return static_cast<int>(m_frames.size()); }
  int shownIndex() const { return m_shown; }

 private:
  void add(int show, std::string bytes);
  void showNext();

  ui::Form& m_form;
  QTimer m_timer;
  const char* m_picture = nullptr;
  std::vector<std::string> m_frames;
  int m_shown = -1;
  // Counts the shows started, so that pictures fetched for an ended show are dropped and
  // its fetching stops early.
  std::atomic<int> m_show{0};
};

}  // namespace shiliu
