#include "collection/collection_extractor.h"

#include <algorithm>

#include "collection/collection_page.h"
#include "collection/episode_reader.h"
#include "links/share_link_reader.h"
#include "text/json_document.h"
#include "text/text_utils.h"
#include "video/douyin_request.h"
#include "video/integer_text.h"

namespace shiliu {
namespace {

// Entries in the episode window of one collection page.
constexpr int kPageSize = 6;
// Collections shorter than this come whole with the page of episode 1.
constexpr int kPagedFrom = 7;

// The page's data object parsed; a page without one leaves the document null.
JsonDocument ParsePage(const std::string& page) {
  JsonDocument document;
  document.Parse(CollectionObjectText(page));
  return document;
}

}  // namespace

CollectionExtractor::CollectionExtractor(std::string site, std::function<std::string()> readCookie,
                                         CollectionCallbacks callbacks)
    : m_site(std::move(site)),
      m_readCookie(std::move(readCookie)),
      m_callbacks(std::move(callbacks)) {}

WebResponse CollectionExtractor::answer(const std::string& address, std::string& cookie) const {
  return DouyinRequest(address, cookie, m_site);
}

std::string CollectionExtractor::request(const std::string& address, std::string& cookie) const {
  return answer(address, cookie).body;
}

CollectionOutcome CollectionExtractor::Extract(const std::string& link) {
  m_rowsAdded = 0;
  m_seen.clear();
  m_ranOut = false;
  std::string cookie = m_readCookie();
  CollectionInfo info;
  info.link = link;
  m_link = ReadShareLink(link, kCollectionWindowCuts, [this, &cookie](const std::string& address) {
    return answer(address, cookie);
  });
  if (m_link.kind != LinkKind::kCollection) return CollectionOutcome::kNotCollection;
  info.collectionId = m_link.id;

  const JsonDocument overview =
      ParsePage(request(CollectionPage(m_site, info.collectionId), cookie));
  if (overview.GetText("mixInfo.data[0].video.playApi").empty())
    return CollectionOutcome::kUnreadable;
  info.totalEpisodes = IntegerOfText(overview.GetText("aweme.detail.mixInfo.totalEpisode"));
  info.title = CleanTitle(overview.GetText("aweme.detail.mixInfo.mixName"));
  info.author = overview.GetText("aweme.detail.authorInfo.nickname");
  info.coverUrl = overview.GetText("aweme.detail.mixInfo.cover");
  if (m_callbacks.summary) m_callbacks.summary(info);

  const int total = info.totalEpisodes;
  if (total < kPagedFrom) {
    FetchEpisodes(info.collectionId, 1, 0);
    return CollectionOutcome::kComplete;
  }
  FetchEpisodes(info.collectionId, total / kPageSize, total % kPageSize);
  return m_ranOut ? CollectionOutcome::kFewerThanClaimed : CollectionOutcome::kCompleteInPages;
}

void CollectionExtractor::FetchEpisodes(const std::string& collectionId, int fullPages,
                                        int remainder) {
  std::string cookie = m_readCookie();
  for (int page = 1; page <= fullPages; ++page) {
    const int first = kPageSize * page - (kPageSize - 1);
    const JsonDocument episodes =
        ParsePage(request(CollectionPage(m_site, collectionId, first), cookie));
    bool newEpisode = false;
    for (int index = 0; index < kPageSize; ++index) {
      if (HasEpisode(episodes, index)) newEpisode |= emitNew(episodes, index);
    }
    // The site moves the window of a page past the end back onto the last episodes, so a
    // collection that claims more episodes than it has brings nothing new from here on.
    if (!newEpisode) {
      m_ranOut = true;
      return;
    }
  }
  if (remainder <= 0) return;
  const int last = kPageSize * fullPages + remainder;
  const JsonDocument episodes =
      ParsePage(request(CollectionPage(m_site, collectionId, last), cookie));
  bool newEpisode = false;
  for (int index = std::max(0, kPageSize - remainder); index < kPageSize; ++index)
    newEpisode |= emitNew(episodes, index);
  if (!newEpisode) m_ranOut = true;
}

bool CollectionExtractor::emitNew(const JsonDocument& page, int index) {
  // An entry without any key (a page that could not be read) cannot be told apart and is
  // listed as it is.
  const std::string key = EpisodeKey(page, index);
  if (!key.empty() && !m_seen.insert(key).second) return false;
  EpisodeRow row = ReadEpisode(page, index);
  row.number = std::to_string(++m_rowsAdded);
  if (m_callbacks.episode) m_callbacks.episode(row);
  return true;
}

}  // namespace shiliu
