#include "collection/bili_list_listing.h"

#include <thread>

#include "app/download_names.h"
#include "bilibili/bili_bangumi.h"
#include "bilibili/bili_episode_resolve.h"
#include "bilibili/bili_fav_page.h"
#include "bilibili/bili_list_requests.h"
#include "bilibili/bili_season_page.h"
#include "bilibili/bili_space_page.h"
#include "collection/video_parts.h"

namespace shiliu {
namespace {

using Kind = BiliListLink::Kind;
using Clock = std::chrono::steady_clock;

constexpr char kLandscape[] = "1";

// The request and the reader of page `page` of a list.
struct PageSource {
  BiliRequest request;
  BiliResult<BiliListPage> (*read)(std::string_view);
};

PageSource SourceOf(const BiliListLink& link, const std::string& bangumiId, int page) {
  switch (link.kind) {
    case Kind::kSpace:
      return {SpacePageRequest(link.mid, page), &ReadSpacePage};
    case Kind::kFavourites:
      return {FavouritesPageRequest(link.id, page), &ReadFavouritesPage};
    case Kind::kSeason:
      return {SeasonPageRequest(link.mid, link.id, page), &ReadSeasonPage};
    case Kind::kSeries:
      return {SeriesPageRequest(link.mid, link.id, page), &ReadSeriesPage};
    case Kind::kBangumi:
    case Kind::kNone:
      break;
  }
  return {BangumiSeasonRequest(bangumiId), &ReadBangumiSeason};
}

// The name of a list whose pages give none.
std::string FallbackTitle(const BiliListLink& link) {
  switch (link.kind) {
    case Kind::kSpace:
      return link.mid + "的投稿";
    case Kind::kFavourites:
      return "收藏夹" + link.id;
    case Kind::kSeason:
      return "合集" + link.id;
    case Kind::kSeries:
      return "系列" + link.id;
    default:
      return "番剧" + link.id;
  }
}

template <class T>
BiliResult<T> Fetched(const BiliClient& client, const BiliRequest& request,
                      BiliResult<T> (*read)(std::string_view)) {
  const BiliResult<std::string> answer = client.fetch(request.path, request.params, request.sign);
  if (!answer.ok()) {
    BiliResult<T> failed;
    failed.error = answer.error;
    failed.apiCode = answer.apiCode;
    return failed;
  }
  return read(answer.value);
}

// The list's name: its first page's, a series' from its facts, else FallbackTitle.
std::string ListTitle(const BiliClient& client, const BiliListLink& link,
                      const BiliListPage& first) {
  std::string title = first.title;
  if (title.empty() && link.kind == Kind::kSeries) {
    title = Fetched(client, SeriesRequest(link.id), &ReadSeriesName).value;
  }
  return title.empty() ? FallbackTitle(link) : title;
}

// The "ep<N>" or "ss<N>" a bangumi link comes down to: a media id is asked for its season.
BiliResult<std::string> BangumiSeasonId(const BiliClient& client, const BiliListLink& link) {
  if (!link.id.starts_with("md")) {
    BiliResult<std::string> id;
    id.value = link.id;
    return id;
  }
  BiliResult<std::string> season =
      Fetched(client, BangumiMediaRequest(link.id.substr(2)), &ReadBangumiMedia);
  if (season.ok()) season.value = "ss" + season.value;
  return season;
}

class Listing {
 public:
  Listing(const BiliClient& client, const BiliListingCallbacks& callbacks)
      : m_client(client), m_callbacks(callbacks) {}

  // Lists the items of one page.
  void list(const BiliListPage& page) {
    for (const BiliListItem& item : page.items) {
      if (!item.episodeId.empty()) {
        add(item.title, item.cover, BangumiEpisodeAddress(item.episodeId), kLandscape,
            item.badge.empty() ? kStandbyStatus : item.badge);
      } else if (item.dead || item.parts == 1 || !listParts(item)) {
        add(item.title, item.cover, PartPageAddress(item.bvid, 1), kLandscape,
            item.dead ? kDeadStatus : kStandbyStatus);
      }
    }
  }

  int rows() const { return m_rows; }

 private:
  // One row per part of a video the view tells has several; false when it has one part
  // or its view cannot be had, so that the video is listed as one row.
  bool listParts(const BiliListItem& item) {
    BiliLink link;
    link.bvid = item.bvid;
    const BiliResult<BiliVideo> video = m_client.video(link);
    if (!video.ok() || video.value.pages.size() < 2) return false;
    for (const BiliPage& page : video.value.pages) {
      std::string title = item.title + " P" + std::to_string(page.number);
      if (!page.title.empty()) title += " " + page.title;
      add(title, item.cover, PartPageAddress(item.bvid, page.number),
          std::to_string(PageOrientation(page)), kStandbyStatus);
    }
    return true;
  }

  void add(const std::string& title, const std::string& cover, const std::string& address,
           const std::string& orientation, const std::string& status) {
    EpisodeRow row;
    row.number = std::to_string(++m_rows);
    row.title = title;
    row.coverUrl = cover;
    row.videoUrl = address;
    row.orientation = orientation;
    m_callbacks.row(row, status);
  }

  const BiliClient& m_client;
  const BiliListingCallbacks& m_callbacks;
  int m_rows = 0;
};

}  // namespace

BiliListingEnd ListBiliList(const BiliClient& client, const BiliListLink& link,
                            const std::string& pasted, const BiliListingCallbacks& callbacks,
                            std::chrono::milliseconds pace) {
  BiliListingEnd end;
  std::string bangumiId;
  if (link.kind == Kind::kBangumi) {
    const BiliResult<std::string> season = BangumiSeasonId(client, link);
    if (!season.ok()) return {season.error, season.apiCode, 0};
    bangumiId = season.value;
  }
  Listing listing(client, callbacks);
  // Paced from the answer of the previous page, so that the site sees its requests at
  // least `pace` apart however long each took; the views of a page's videos are asked
  // for meanwhile.
  Clock::time_point lastAnswer;
  for (int number = 1;; ++number) {
    if (number > 1) std::this_thread::sleep_until(lastAnswer + pace);
    if (callbacks.stopped()) break;
    const PageSource source = SourceOf(link, bangumiId, number);
    const BiliResult<BiliListPage> page = Fetched(client, source.request, source.read);
    lastAnswer = Clock::now();
    if (!page.ok()) {
      end.error = page.error;
      end.apiCode = page.apiCode;
      break;
    }
    if (number == 1) {
      const BiliListPage& first = page.value;
      CollectionInfo info;
      info.link = pasted;
      info.collectionId = link.kind == Kind::kSpace ? link.mid : link.id;
      info.title = TitleName(ListTitle(client, link, first));
      info.author = first.author;
      info.totalEpisodes = first.total;
      info.coverUrl =
          first.cover.empty() && !first.items.empty() ? first.items.front().cover : first.cover;
      callbacks.summary(info);
    }
    listing.list(page.value);
    if (!page.value.hasMore || page.value.items.empty()) break;
  }
  end.rows = listing.rows();
  return end;
}

std::string BiliListingMessage(const BiliListLink& link, const BiliListingEnd& end) {
  if (end.ok()) return {};
  if (end.error == BiliError::kRiskControl) return kListRiskControlText;
  if (link.kind == Kind::kFavourites && end.apiCode == -403) return kPrivateFavouritesText;
  return BiliErrorMessage(end.error, end.apiCode);
}

}  // namespace shiliu
