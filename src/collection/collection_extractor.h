#pragma once

#include <functional>
#include <string>

#include "collection/collection_info.h"
#include "collection/episode_row.h"

namespace shiliu {

// How a collection run ended.
enum class CollectionOutcome {
  kNotCollection,   // the link's answer names no collection (or nothing answered)
  kUnreadable,      // the collection page holds no episode data (blocked, changed, no answer)
  kComplete,        // fewer than seven episodes: one page held them all
  kCompleteInPages  // seven or more, fetched six at a time; a failed page leaves a gap
};

// Where a run reports what it finds, on the run's own thread, as it finds it.
struct CollectionCallbacks {
  // The summary, once the collection page has been read and before any episode.
  std::function<void(const CollectionInfo&)> summary;
  // Each episode in the order it is read, numbered 1, 2, ... in that order; a list that
  // puts each new row on top ends with the highest number first.
  std::function<void(const EpisodeRow&)> episode;
};

// Turns a Douyin collection's share link into its summary and episodes by reading the
// site's collection pages. Every request sends the WeChat-browser identity line and the
// stored cookie, does not follow redirects and keeps the cookies the answers set for the
// next request of the same phase. Blocks; one run at a time per object.
class CollectionExtractor {
 public:
  // site: origin of the Douyin web site, e.g. "https://www.douyin.com". readCookie gives
  // the stored Douyin cookie; it is asked at the start of the run and again at the start
  // of FetchEpisodes, so a cookie changed meanwhile takes effect.
  CollectionExtractor(std::string site, std::function<std::string()> readCookie,
                      CollectionCallbacks callbacks);

  // Resolves the link, reads the summary from the collection page and fetches every
  // episode: a collection of fewer than seven from the page of episode 1, a larger one
  // in full pages of six and a last page for the remainder.
  CollectionOutcome Extract(const std::string& link);

  // Reads `fullPages` pages of six episodes (the pages of episodes 1, 7, 13, ...), taking
  // only the complete entries, then, when `remainder` is above 0, the page of episode
  // 6 * fullPages + remainder, whose last `remainder` entries are the collection's last
  // episodes. A page that cannot be read leaves its episodes out (full page) or gives
  // rows with empty cells (remainder page).
  void FetchEpisodes(const std::string& collectionId, int fullPages, int remainder);

 private:
  // The body of a GET for address, sent and updated with cookie.
  std::string request(const std::string& address, std::string& cookie) const;
  void emit(EpisodeRow row);

  std::string m_site;
  std::function<std::string()> m_readCookie;
  CollectionCallbacks m_callbacks;
  int m_rowsAdded = 0;
};

}  // namespace shiliu
