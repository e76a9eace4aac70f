#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace shiliu {

// The values the video window's parse workers share with its user-interface thread:
// CurrentLink, CoverImage, Orientation, ParseState and ServiceRoute, the pictures of the
// shown result when it is an image post, and how many parses have begun. Each access is
// atomic on its own; the order between them comes from the publish hand-over (a worker
// sets everything, then ParseState, and as its last write starts the publish timer).
class VideoState {
 public:
  // ParseState values.
  static constexpr int kIdle = 0;            // idle, or the last result was published
  static constexpr int kResultReady = 1;     // a worker finished with a result
  static constexpr int kCollectionLink = 3;  // the link is a collection: hand it over

  int parseState() const { return m_parseState.load(); }
  void setParseState(int state) { m_parseState.store(state); }
  // Sets ParseState to desired only when it holds expected; true when it did.
  bool exchangeParseState(int expected, int desired);

  // Parses begun in this window so far. A download keeps the count it started under:
  // once it differs, another parse has begun and the download's lines say whose they are.
  int parsesBegun() const { return m_parsesBegun.load(); }
  void beginParse() { ++m_parsesBegun; }

  int orientation() const { return m_orientation.load(); }
  void setOrientation(int orientation) { m_orientation.store(orientation); }

  std::string currentLink() const;
  void setCurrentLink(std::string link);
  // The cover picture's bytes as fetched by the worker.
  std::string coverImage() const;
  void setCoverImage(std::string bytes);
  std::string serviceRoute() const;
  void setServiceRoute(std::string route);
  // The pictures of the result whose labels were written last (by a parse or a history
  // row); empty for a video.
  std::vector<std::string> shownPictures() const;
  void setShownPictures(std::vector<std::string> addresses);
  // The quality and codec of the shown result's video stream at `videoUrl` (a record's
  // streamName), kept beside the labels like the pictures; streamName answers it for
  // that address only, and empty for any other.
  void setShownStream(std::string videoUrl, std::string name);
  std::string shownStreamName(const std::string& videoUrl) const;

 private:
  std::atomic<int> m_parseState{kIdle};
  std::atomic<int> m_orientation{0};
  std::atomic<int> m_parsesBegun{0};
  mutable std::mutex m_mutex;  // guards the texts and the pictures
  std::string m_currentLink;
  std::string m_coverImage;
  std::string m_serviceRoute;
  std::vector<std::string> m_shownPictures;
  std::string m_shownStreamUrl;
  std::string m_shownStreamName;
};

}  // namespace shiliu
