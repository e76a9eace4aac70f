#include "blogger/gui/blogger_behaviour.h"

namespace shiliu {

BloggerBehaviour::BloggerBehaviour(BloggerWindow& window)
    : m_session(window),
      m_capture(m_session),
      m_analysis(m_session),
      m_worksList(m_session),
      m_downloads(m_session) {}

BloggerBehaviour::~BloggerBehaviour() {
  // The workers use every part; they end while all parts still exist.
  m_session.workers().StopAndWait();
}

}  // namespace shiliu
