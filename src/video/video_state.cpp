/*
 * Implements the shared state's methods. The parse state changes atomically through
 * compare-and-exchange. Every text, the picture list and the shown stream pair are read and
 * written under the one mutex, and each getter returns a copy, so no caller keeps a reference into
 * guarded data once the lock is released.
 */
#include "video/video_state.h"

namespace shiliu {

// compare_exchange_strong writes the value it found into its by-value `expected`, so the caller's
// argument is left as it was. The strong form never fails spuriously, so false means ParseState
// really held a value other than `expected`.
bool VideoState::exchangeParseState(int expected, int desired) {
  return m_parseState.compare_exchange_strong(expected, desired);
}

std::string VideoState::currentLink() const {
  std::lock_guard lock(m_mutex);
  return m_currentLink;
}

void VideoState::setCurrentLink(std::string link) {
  std::lock_guard lock(m_mutex);
  m_currentLink = std::move(link);
}

std::string VideoState::coverImage() const {
  std::lock_guard lock(m_mutex);
  return m_coverImage;
}

void VideoState::setCoverImage(std::string bytes) {
  std::lock_guard lock(m_mutex);
  m_coverImage = std::move(bytes);
}

std::string VideoState::serviceRoute() const {
  std::lock_guard lock(m_mutex);
  return m_serviceRoute;
}

void VideoState::setServiceRoute(std::string route) {
  std::lock_guard lock(m_mutex);
  m_serviceRoute = std::move(route);
}

std::vector<std::string> VideoState::shownPictures() const {
  std::lock_guard lock(m_mutex);
  return m_shownPictures;
}

void VideoState::setShownPictures(std::vector<std::string> addresses) {
  std::lock_guard lock(m_mutex);
  m_shownPictures = std::move(addresses);
}

// Address and name change under one lock, so shownStreamName never pairs a new address with the
// previous name.
void VideoState::setShownStream(std::string videoUrl, std::string name) {
  std::lock_guard lock(m_mutex);
  m_shownStreamUrl = std::move(videoUrl);
  m_shownStreamName = std::move(name);
}

std::string VideoState::shownStreamName(const std::string& videoUrl) const {
  std::lock_guard lock(m_mutex);
  return videoUrl == m_shownStreamUrl ? m_shownStreamName : std::string();
}

}  // namespace shiliu
