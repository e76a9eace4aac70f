#include "collection/collection_extractor.h"

#include <algorithm>

#include "collection/collection_page.h"
#include "collection/episode_reader.h"
#include "links/marker_cuts.h"
#include "net/web_request.h"
#include "text/json_document.h"
#include "text/text_utils.h"
#include "video/douyin_extraction.h"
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

std::string CollectionExtractor::request(const std::string& address, std::string& cookie) const {
  return WebRequest(address, {.cookie = &cookie,
                              .extraHeaders = std::string(kDouyinUserAgentLine),
                              .noRedirect = true})
      .body;
}

CollectionOutcome CollectionExtractor::Extract(const std::string& link) {
  m_rowsAdded = 0;
  std::string cookie = m_readCookie();
  CollectionInfo info;
  info.link = link;
  const std::optional<DouyinLink> target = CutMarkers(request(link, cookie), kCollectionWindowCuts);
  if (!target) return CollectionOutcome::kNotCollection;
  info.collectionId = target->id;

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
  return CollectionOutcome::kCompleteInPages;
}

void CollectionExtractor::FetchEpisodes(const std::string& collectionId, int fullPages,
                                        int remainder) {
  std::string cookie = m_readCookie();
  for (int page = 1; page <= fullPages; ++page) {
    const int first = kPageSize * page - (kPageSize - 1);
    const JsonDocument episodes =
        ParsePage(request(CollectionPage(m_site, collectionId, first), cookie));
    for (int index = 0; index < kPageSize; ++index) {
      if (HasEpisode(episodes, index)) emit(ReadEpisode(episodes, index));
    }
  }
  if (remainder <= 0) return;
  const int last = kPageSize * fullPages + remainder;
  const JsonDocument episodes =
      ParsePage(request(CollectionPage(m_site, collectionId, last), cookie));
  for (int index = std::max(0, kPageSize - remainder); index < kPageSize; ++index)
    emit(ReadEpisode(episodes, index));
}

void CollectionExtractor::emit(EpisodeRow row) {
  row.number = std::to_string(++m_rowsAdded);
  if (m_callbacks.episode) m_callbacks.episode(row);
}

}  // namespace shiliu
