#include "video/gui/picture_show.h"

#include "net/url_read.h"
#include "ui/form.h"
#include "ui/worker.h"
#include "video/gui/post_to_open_window.h"
#include "video/image_size.h"

namespace shiliu {

PictureShow::PictureShow(ui::Form& form) : m_form(form) {
  m_timer.setInterval(kPeriodMs);
  QObject::connect(&m_timer, &QTimer::timeout, [this] { showNext(); });
}

void PictureShow::start(const char* picture, const std::vector<std::string>& addresses) {
  stop();
  m_picture = picture;
  const int show = m_show.load();
  ui::StartWorker([this, show, addresses, &form = m_form] {
    for (const std::string& address : addresses) {
      if (show != m_show.load()) return;
      std::string bytes = ReadUrlBytes(address);
      // A picture that does not decode would only blank the box.
      if (ImageWidth(bytes) == 0) continue;
      PostToOpenWindow(
          form, [this, show, bytes = std::move(bytes)]() mutable { add(show, std::move(bytes)); });
    }
  });
}

void PictureShow::stop() {
  ++m_show;
  m_timer.stop();
  m_picture = nullptr;
  m_frames.clear();
  m_shown = -1;
}

void PictureShow::add(int show, std::string bytes) {
  if (show != m_show.load()) return;
  m_frames.push_back(std::move(bytes));
  if (m_frames.size() == 1) {
    showNext();
    m_timer.start();
  }
}

void PictureShow::showNext() {
  if (m_frames.empty()) return;
  m_shown = (m_shown + 1) % static_cast<int>(m_frames.size());
  m_form.setPicture(m_picture, m_frames[static_cast<size_t>(m_shown)]);
}

}  // namespace shiliu
