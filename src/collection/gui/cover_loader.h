#pragma once

#include <map>
#include <string>

namespace shiliu::ui {
class Form;
}

namespace shiliu {

// Puts pictures from the network into a window's picture boxes without holding up the UI
// thread: each address is read on a worker and its picture set when it arrives, unless a
// later request for the same box came first. UI thread only; the form must outlive the
// workers (the program waits for them before taking its windows down).
class CoverLoader {
 public:
  explicit CoverLoader(ui::Form& form);

  // Shows the picture at url in box once it has been read; an address that cannot be
  // read leaves the box empty, and an empty url empties it at once. `headerLines` go with
  // the request (a site whose pictures want to see it as the referrer).
  void show(const std::string& box, const std::string& url, const std::string& headerLines = {});
  // Empties box and drops any picture still on its way there.
  void clear(const std::string& box);

 private:
  ui::Form& m_form;
  std::map<std::string, int> m_requests;  // per box, the number of the latest request
};

}  // namespace shiliu
