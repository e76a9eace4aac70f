#include "collection/gui/cover_loader.h"

#include "net/url_read.h"
#include "ui/form.h"
#include "ui/worker.h"
#include "video/gui/post_to_open_window.h"

namespace shiliu {

CoverLoader::CoverLoader(ui::Form& form) : m_form(form) {}

void CoverLoader::show(const std::string& box, const std::string& url,
                       const std::string& headerLines) {
  const int request = ++m_requests[box];
  if (url.empty()) {
    m_form.setPicture(box, "");
    return;
  }
  ui::StartWorker([this, box, url, headerLines, request] {
    std::string bytes = ReadUrlBytes(url, headerLines);
    PostToOpenWindow(m_form, [this, box, request, bytes = std::move(bytes)] {
      if (m_requests[box] == request) m_form.setPicture(box, bytes);
    });
  });
}

void CoverLoader::clear(const std::string& box) { show(box, ""); }

}  // namespace shiliu
