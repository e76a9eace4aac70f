#pragma once

#include <functional>
#include <set>
#include <string>

#include "collection/collection_info.h"
#include "collection/episode_row.h"
#include "links/douyin_link.h"
#include "net/web_response.h"

namespace shiliu {

class JsonDocument;

// How a collection run ended.
enum class CollectionOutcome {
  kNotCollection,    // the link's answer names no collection (or nothing answered)
  kUnreadable,       // the collection page holds no episode data (blocked, changed, no answer)
  kComplete,         // fewer than seven episodes: one page held them all
  kCompleteInPages,  // seven or more, fetched six at a time; a failed page leaves a gap
  kFewerThanClaimed  // seven or more claimed, but the pages stopped bringing new episodes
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
// site's collection pages. Every request is a DouyinRequest: the WeChat-browser identity
// line, no redirect followed, and the stored cookie for Douyin's hosts and the host of
// the site only, keeping the cookies their answers set for the next request of the same
// phase. Blocks; one run at a time per object.
class CollectionExtractor {
 public:
  // site: origin of the Douyin web site, e.g. "https://www.douyin.com". readCookie gives
  // the stored Douyin cookie; it is asked at the start of the run and again at the start
  // of FetchEpisodes, so a cookie changed meanwhile takes effect.
  CollectionExtractor(std::string site, std::function<std::string()> readCookie,
                      CollectionCallbacks callbacks);

  // Resolves the link with the link reader (the collection window's cut first), reads the
  // summary from the collection page and fetches every episode: a collection of fewer
  // than seven from the page of episode 1, a larger one in full pages of six and a last
  // page for the remainder.
  CollectionOutcome Extract(const std::string& link);

  // What the link reader made of the last run's link (kNotCollection tells the rest).
  const DouyinLink& linkRead() const { return m_link; }
  // Episodes listed by the last run.
  int episodesFound() const { return m_rowsAdded; }

  // Reads `fullPages` pages of six episodes (the pages of episodes 1, 7, 13, ...), taking
  // only the complete entries, then, when `remainder` is above 0, the page of episode
  // 6 * fullPages + remainder, whose last `remainder` entries are the collection's last
  // episodes. An episode already listed in this run is not listed again. The first full
  // page that brings no episode not seen before (one past the real end, or one that
  // cannot be read) ends the fetch there, so a claimed total far beyond the real
  // episodes costs one page more than they need; a remainder page with nothing new also
  // counts as running out. A remainder page that cannot be read gives rows with empty
  // cells.
  void FetchEpisodes(const std::string& collectionId, int fullPages, int remainder);

 private:
  // The DouyinRequest for address with cookie; request its body.
  WebResponse answer(const std::string& address, std::string& cookie) const;
  std::string request(const std::string& address, std::string& cookie) const;
  // Lists entry index of page unless an episode with its key was listed before; true
  // when it was listed.
  bool emitNew(const JsonDocument& page, int index);

  std::string m_site;
  std::function<std::string()> m_readCookie;
  CollectionCallbacks m_callbacks;
  DouyinLink m_link;
  std::set<std::string> m_seen;
  bool m_ranOut = false;
  int m_rowsAdded = 0;
};

}  // namespace shiliu
