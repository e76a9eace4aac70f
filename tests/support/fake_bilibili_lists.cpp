// The list interfaces of the fake Bilibili: spaces, favourites, seasons, series and
// bangumi, in the shapes of the site's answers.
#include <algorithm>
#include <string>

#include "support/fake_bilibili_json.h"
#include "support/fake_bilibili_site.h"
#include "support/sample_streams.h"

namespace shiliu::test {
namespace {

constexpr int kFavouritesPageSize = 20;

// The page number and size of a request, by the names it uses for them.
struct Paging {
  int number = 1;
  int size = 30;
  int first() const { return (number - 1) * size; }
};

Paging PagingOf(const httplib::Request& req, const char* numberName, const char* sizeName,
                int defaultSize) {
  Paging paging{1, defaultSize};
  const std::string number = req.get_param_value(numberName);
  const std::string size = req.get_param_value(sizeName);
  if (!number.empty()) paging.number = std::max(1, std::stoi(number));
  if (!size.empty()) paging.size = std::clamp(std::stoi(size), 1, 50);
  return paging;
}

// The videos of page `paging` of a list.
std::vector<FakeBiliVideo> PageOf(const FakeBiliList& list, const Paging& paging) {
  const size_t first = std::min<size_t>(paging.first(), list.videos.size());
  const size_t last = std::min<size_t>(first + paging.size, list.videos.size());
  return {list.videos.begin() + first, list.videos.begin() + last};
}

Json Success(const Json& data) {
  return {{"code", 0}, {"message", "0"}, {"ttl", 1}, {"data", data}};
}

}  // namespace

void FakeBilibiliSite::addList(std::map<std::string, FakeBiliList>& lists, const std::string& id,
                               FakeBiliList list) {
  for (const FakeBiliVideo& video : list.videos) addVideo(video);
  std::lock_guard lock(m_mutex);
  lists[id] = std::move(list);
}

void FakeBilibiliSite::addSpace(const std::string& mid, FakeBiliList list) {
  addList(m_spaces, mid, std::move(list));
}

void FakeBilibiliSite::addFavourites(const std::string& mediaId, FakeBiliList list) {
  addList(m_favourites, mediaId, std::move(list));
}

void FakeBilibiliSite::addSeason(const std::string& seasonId, FakeBiliList list) {
  addList(m_seasons, seasonId, std::move(list));
}

void FakeBilibiliSite::addSeries(const std::string& seriesId, FakeBiliList list) {
  addList(m_series, seriesId, std::move(list));
}

void FakeBilibiliSite::addBangumi(std::int64_t seasonId, std::int64_t mediaId,
                                  const std::string& title,
                                  std::vector<FakeBangumiEpisode> episodes) {
  std::lock_guard lock(m_mutex);
  m_bangumi.push_back({seasonId, mediaId, title, std::move(episodes)});
}

void FakeBilibiliSite::setRiskControlFromPage(int page, int code) {
  std::lock_guard lock(m_mutex);
  m_riskFromPage = page;
  m_riskFromPageCode = code;
}

std::vector<std::chrono::steady_clock::time_point> FakeBilibiliSite::listPageTimes() const {
  std::lock_guard lock(m_mutex);
  return m_listPageTimes;
}

bool FakeBilibiliSite::admitListPage(const httplib::Request& req, httplib::Response& res,
                                     int page) {
  if (!admit(req, res)) return false;
  std::lock_guard lock(m_mutex);
  m_listPageTimes.push_back(std::chrono::steady_clock::now());
  if (m_riskFromPage == 0 || page < m_riskFromPage) return true;
  res.status = 412;
  Answer(res, Refusal(m_riskFromPageCode, "请求被拦截"));
  return false;
}

void FakeBilibiliSite::serveLists() {
  auto& server = m_server.server();
  // The server's port is known once it has started, before any request.
  const auto cover = [this] { return origin() + "/media/cover.jpg"; };

  server.Get("/x/space/wbi/arc/search", [this, cover](const httplib::Request& req,
                                                      httplib::Response& res) {
    const Paging paging = PagingOf(req, "pn", "ps", 30);
    if (!admitListPage(req, res, paging.number)) return;
    std::lock_guard lock(m_mutex);
    const bool browserLike = req.has_param("dm_img_list") && req.has_param("dm_img_str") &&
                             req.has_param("dm_cover_img_str") && req.has_param("dm_img_inter");
    if (!signatureValid(req) || !browserLike) {
      return Answer(res, {{"code", -352},
                          {"message", "风控校验失败"},
                          {"ttl", 1},
                          {"data", {{"v_voucher", "voucher_8f2a41"}}}});
    }
    const auto space = m_spaces.find(req.get_param_value("mid"));
    if (space == m_spaces.end()) return Answer(res, Refusal(-404, "啥都木有"));
    Json vlist = Json::array();
    for (const FakeBiliVideo& video : PageOf(space->second, paging)) {
      vlist.push_back({{"comment", 3},
                       {"typeid", 250},
                       {"play", 1024},
                       {"pic", cover()},
                       {"copyright", "1"},
                       {"title", video.title},
                       {"author", space->second.owner},
                       {"mid", std::stoll(space->first)},
                       {"created", 1745290800},
                       {"length", "00:02"},
                       {"aid", video.aid},
                       {"bvid", video.bvid},
                       {"is_union_video", 0},
                       {"meta", nullptr}});
    }
    Answer(
        res,
        Success(
            {{"list", {{"slist", Json::array()}, {"tlist", Json::object()}, {"vlist", vlist}}},
             {"page",
              {{"pn", paging.number}, {"ps", paging.size}, {"count", space->second.videos.size()}}},
             {"is_risk", false},
             {"gaia_data", nullptr}}));
  });

  server.Get("/x/v3/fav/resource/list", [this, cover](const httplib::Request& req,
                                                      httplib::Response& res) {
    const Paging paging = PagingOf(req, "pn", "ps", kFavouritesPageSize);
    if (!admitListPage(req, res, paging.number)) return;
    std::lock_guard lock(m_mutex);
    const auto folder = m_favourites.find(req.get_param_value("media_id"));
    if (folder == m_favourites.end()) return Answer(res, Refusal(-404, "啥都木有"));
    const FakeBiliList& list = folder->second;
    if (list.code != 0) return Answer(res, Refusal(list.code, "访问权限不足"));
    if (paging.size > kFavouritesPageSize) return Answer(res, Refusal(-400, "请求错误"));
    Json medias = Json::array();
    for (const FakeBiliVideo& video : PageOf(list, paging)) {
      const bool dead = video.viewCode != 0;
      medias.push_back({{"id", video.aid},
                        {"type", 2},
                        {"title", dead ? "已失效视频" : video.title},
                        {"cover", dead ? "http://i0.hdslb.com/bfs/archive/gone.jpg" : cover()},
                        {"intro", dead ? "-" : ""},
                        {"page", video.parts.size()},
                        {"duration", 2},
                        {"upper", {{"mid", 1}, {"name", list.owner}}},
                        {"attr", dead ? 9 : 0},
                        {"link", "bilibili://video/" + std::to_string(video.aid)},
                        {"bv_id", video.bvid},
                        {"bvid", video.bvid},
                        {"season", nullptr},
                        {"ogv", nullptr},
                        {"ugc", {{"first_cid", video.parts.empty() ? 0 : video.parts[0].cid}}}});
    }
    const bool more = static_cast<size_t>(paging.number * paging.size) < list.videos.size();
    Answer(res, Success({{"info",
                          {{"id", std::stoll(folder->first)},
                           {"title", list.title},
                           {"cover", cover()},
                           {"upper", {{"mid", 1}, {"name", list.owner}}},
                           {"media_count", list.videos.size()}}},
                         {"medias", medias.empty() ? Json() : medias},
                         {"has_more", more}}));
  });

  // Seasons and series answer the same archives under different paging names.
  const auto archives = [this, cover](std::map<std::string, FakeBiliList>& lists,
                                      const char* idName, const char* numberName,
                                      const char* sizeName, const char* pageNumber,
                                      const char* pageSize) {
    return [=, this, &lists](const httplib::Request& req, httplib::Response& res) {
      const Paging paging = PagingOf(req, numberName, sizeName, 30);
      if (!admitListPage(req, res, paging.number)) return;
      std::lock_guard lock(m_mutex);
      const auto list = lists.find(req.get_param_value(idName));
      if (list == lists.end()) return Answer(res, Refusal(-404, "啥都木有"));
      Json items = Json::array();
      Json aids = Json::array();
      for (const FakeBiliVideo& video : PageOf(list->second, paging)) {
        aids.push_back(video.aid);
        items.push_back({{"aid", video.aid},
                         {"bvid", video.bvid},
                         {"title", video.title},
                         {"pic", cover()},
                         {"duration", 2},
                         {"pubdate", 1679651747},
                         {"state", 0},
                         {"ugc_pay", 0}});
      }
      Json data = {{"aids", aids}, {"archives", items}};
      if (std::string(idName) == "season_id") {
        data["meta"] = {{"season_id", std::stoll(list->first)},
                        {"name", list->second.title},
                        {"cover", cover()},
                        {"total", list->second.videos.size()}};
      }
      data["page"] = {{pageNumber, paging.number},
                      {pageSize, paging.size},
                      {"total", list->second.videos.size()}};
      Answer(res, Success(data));
    };
  };
  server.Get("/x/polymer/web-space/seasons_archives_list",
             archives(m_seasons, "season_id", "page_num", "page_size", "page_num", "page_size"));
  server.Get("/x/series/archives", archives(m_series, "series_id", "pn", "ps", "num", "size"));
  server.Get("/x/series/series", [this](const httplib::Request& req, httplib::Response& res) {
    if (!admit(req, res)) return;
    std::lock_guard lock(m_mutex);
    const auto series = m_series.find(req.get_param_value("series_id"));
    if (series == m_series.end()) return Answer(res, Refusal(-404, "啥都木有"));
    Answer(res, Success({{"meta",
                          {{"series_id", std::stoll(series->first)},
                           {"mid", 37737161},
                           {"name", series->second.title},
                           {"description", ""},
                           {"total", series->second.videos.size()}}},
                         {"recent_aids", Json::array()}}));
  });
}

void FakeBilibiliSite::serveBangumi() {
  auto& server = m_server.server();
  server.Get("/pgc/view/web/season", [this](const httplib::Request& req, httplib::Response& res) {
    if (!admitListPage(req, res, 1)) return;
    std::lock_guard lock(m_mutex);
    const std::string episodeId = req.get_param_value("ep_id");
    const std::string seasonId = req.get_param_value("season_id");
    for (const Bangumi& bangumi : m_bangumi) {
      const bool named = std::to_string(bangumi.seasonId) == seasonId ||
                         std::any_of(bangumi.episodes.begin(), bangumi.episodes.end(),
                                     [&](const FakeBangumiEpisode& e) {
                                       return std::to_string(e.id) == episodeId;
                                     });
      if (!named) continue;
      Json episodes = Json::array();
      for (const FakeBangumiEpisode& episode : bangumi.episodes) {
        const std::string page =
            "https://www.bilibili.com/bangumi/play/ep" + std::to_string(episode.id);
        episodes.push_back({{"aid", episode.aid},
                            {"badge", episode.badge},
                            {"badge_type", 0},
                            {"bvid", episode.bvid},
                            {"cid", episode.cid},
                            {"cover", "http:" + origin().substr(6) + "/media/cover.jpg"},
                            {"dimension", {{"width", 1920}, {"height", 1080}, {"rotate", 0}}},
                            {"duration", static_cast<int>(kSampleSeconds * 1000)},
                            {"ep_id", episode.id},
                            {"id", episode.id},
                            {"link", page},
                            {"long_title", episode.longTitle},
                            {"share_url", page},
                            {"status", episode.badge == "会员" ? 13 : 2},
                            {"title", episode.title}});
      }
      return Answer(res, {{"code", 0},
                          {"message", "success"},
                          {"result",
                           {{"season_id", bangumi.seasonId},
                            {"media_id", bangumi.mediaId},
                            {"title", bangumi.title},
                            {"cover", origin() + "/media/cover.jpg"},
                            {"total", -1},
                            {"episodes", episodes},
                            {"section", Json::array()}}}});
    }
    Answer(res, {{"code", -404}, {"message", "啥都木有"}});
  });

  server.Get("/pgc/review/user", [this](const httplib::Request& req, httplib::Response& res) {
    if (!admit(req, res)) return;
    std::lock_guard lock(m_mutex);
    for (const Bangumi& bangumi : m_bangumi) {
      if (std::to_string(bangumi.mediaId) != req.get_param_value("media_id")) continue;
      return Answer(res, {{"code", 0},
                          {"message", "success"},
                          {"result",
                           {{"media",
                             {{"media_id", bangumi.mediaId},
                              {"season_id", bangumi.seasonId},
                              {"title", bangumi.title}}}}}});
    }
    Answer(res, {{"code", -404}, {"message", "啥都木有"}});
  });

  server.Get("/pgc/player/web/v2/playurl", [this](const httplib::Request& req,
                                                  httplib::Response& res) {
    if (!admit(req, res)) return;
    std::lock_guard lock(m_mutex);
    ++m_playurlRequests;
    for (const Bangumi& bangumi : m_bangumi) {
      for (const FakeBangumiEpisode& episode : bangumi.episodes) {
        if (std::to_string(episode.id) != req.get_param_value("ep_id")) continue;
        if (episode.playCode != 0) {
          return Answer(
              res,
              {{"code", episode.playCode}, {"message", episode.playMessage}, {"result", nullptr}});
        }
        const std::string media = origin() + "/media/" + std::to_string(episode.cid) + "/";
        const Json info = {{"quality", 80},
                           {"timelength", static_cast<int>(kSampleSeconds * 1000)},
                           {"accept_quality", {80, 16}},
                           {"dash",
                            {{"duration", static_cast<int>(kSampleSeconds)},
                             {"video", {DashEntry(80, 800000, media + "video.m4s", kSampleHeight)}},
                             {"audio", {DashEntry(30280, 192000, media + "audio.m4s")}}}}};
        return Answer(
            res,
            {{"code", 0},
             {"message", "success"},
             {"result",
              {{"video_info", info},
               {"play_check", {{"play_detail", "PLAY_WHOLE"}}},
               {"play_video_type", "whole"},
               {"plugins", {{{"name", "AreaLimitPanel"}, {"config", {{"is_block", false}}}}}}}}});
      }
    }
    Answer(res, {{"code", -404}, {"message", "啥都木有"}});
  });
}

}  // namespace shiliu::test
