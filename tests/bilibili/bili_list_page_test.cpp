// The readers of the list pages: one test per list kind, each from an answer in the
// site's shape (trimmed), with its paging fields.
#include <gtest/gtest.h>

#include "bilibili/bili_bangumi.h"
#include "bilibili/bili_fav_page.h"
#include "bilibili/bili_season_page.h"
#include "bilibili/bili_space_page.h"

namespace shiliu {
namespace {

// Titles and covers of a page's items, in order.
std::vector<std::pair<std::string, std::string>> TitlesAndCovers(const BiliListPage& page) {
  std::vector<std::pair<std::string, std::string>> items;
  // Collecting pairs in item order lets one EXPECT_EQ check the order, each title and each
  // rewritten cover together, and print the whole list on a mismatch.
  for (const BiliListItem& item : page.items) items.emplace_back(item.title, item.cover);
  return items;
}

// Only the page object's pn, ps and count vary. The first item's pic starts with http: and the
// second's is scheme-relative with //. The second also carries a non-null meta with an ep_count.
std::string SpacePage(int pn, int ps, int count) {
  return R"({"code":0,"message":"0","ttl":1,"data":{
    "list":{"slist":[],"tlist":{"188":{"tid":188,"count":61,"name":"科技"}},
      "vlist":[
        {"comment":985,"typeid":250,"play":224185,"pic":"http://i0.hdslb.com/bfs/archive/a1.jpg",
         "subtitle":"","description":"第一期","copyright":"1","title":"样片日记 第一期",
         "review":0,"author":"山间小路","mid":946974,"created":1745290800,"length":"22:11",
         "video_review":2365,"aid":114375683741573,"bvid":"BV1ac5yzhE94","hide_click":false,
         "is_pay":0,"is_union_video":1,"is_steins_gate":0,"is_live_playback":0,
         "is_lesson_video":0,"jump_url":"","meta":null,"season_id":0,"attribute":0},
        {"comment":12,"typeid":250,"play":3021,"pic":"//i1.hdslb.com/bfs/archive/a2.jpg",
         "description":"","copyright":"1","title":"山路 vlog","author":"山间小路","mid":946974,
         "created":1745000000,"length":"1:02:03","aid":114375683741574,"bvid":"BV1ad5yzhE95",
         "is_union_video":0,"meta":{"id":2046621,"title":"样片日记","attribute":140,"ep_count":13}}]},
    "page":{"pn":)" +
         std::to_string(pn) + R"(,"ps":)" + std::to_string(ps) + R"(,"count":)" +
         std::to_string(count) + R"(},
    "episodic_button":{"text":"播放全部","uri":"//www.bilibili.com/medialist/play/946974?from=space"},
    "is_risk":false,"gaia_res_type":0,"gaia_data":null}})";
}

// The answer names its owner only in each item's author field, yet the page is expected to carry
// that name as author and as the title followed by 的投稿.
TEST(BiliListPageTest, SpacePagesFollowCountOverPageSize) {
  const BiliResult<BiliListPage> page = ReadSpacePage(SpacePage(1, 30, 65));
  ASSERT_TRUE(page.ok()) << page.message();
  EXPECT_EQ(page.value.title, "山间小路的投稿");
  EXPECT_EQ(page.value.author, "山间小路");
  EXPECT_EQ(page.value.total, 65);
  // Both the http: cover and the scheme-relative // cover are expected to come out as https:
  // addresses.
  EXPECT_EQ(TitlesAndCovers(page.value),
            (std::vector<std::pair<std::string, std::string>>{
                {"样片日记 第一期", "https://i0.hdslb.com/bfs/archive/a1.jpg"},
                {"山路 vlog", "https://i1.hdslb.com/bfs/archive/a2.jpg"}}));
  EXPECT_EQ(page.value.items[1].bvid, "BV1ad5yzhE95");
  // The second item's meta carries ep_count 13, and parts is still expected to be 0.
  EXPECT_EQ(page.value.items[1].parts, 0);  // the space does not say

  // The expected more is pn * ps < count. 1*30=30<65 and 2*30=60<65 give true, while 3*30=90 and
  // 1*30 against 30 give false. Count 0 gives false, and pn 0 with ps 0 gives false even though
  // 0<65.
  const struct {
    int pn, ps, count;
    bool more;
  } paging[] = {{1, 30, 65, true},  {2, 30, 65, true}, {3, 30, 65, false},
                {1, 30, 30, false}, {1, 30, 0, false}, {0, 0, 65, false}};
  for (const auto& p : paging) {
    // The trace labels a failing row as pn/ps/count, since the loop body gives no other way to
    // tell the rows apart.
    SCOPED_TRACE(testing::Message() << p.pn << "/" << p.ps << "/" << p.count);
    EXPECT_EQ(ReadSpacePage(SpacePage(p.pn, p.ps, p.count)).value.hasMore, p.more);
  }
}

// Every list reader is expected to map a refusal the same way. Codes -352 and -412 are risk
// control and -403 is access denied. A body that is not JSON is a bad answer whose apiCode stays
// 0.
TEST(BiliListPageTest, RefusalsGiveTheirKind) {
  const struct {
    const char* body;
    BiliError error;
    int code;
  } cases[] = {
      {R"({"code":-352,"message":"风控校验失败","ttl":1,"data":{"v_voucher":"voucher_3c1f"}})",
       BiliError::kRiskControl, -352},
      {R"({"code":-412,"message":"请求被拦截","ttl":1,"data":null})", BiliError::kRiskControl,
       -412},
      {R"({"code":-403,"message":"访问权限不足","ttl":1})", BiliError::kAccessDenied, -403},
      {"<html>412 Precondition Failed</html>", BiliError::kBadAnswer, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // All five readers take the body alone and return BiliResult<BiliListPage>, so they fit one
    // list of function pointers. A reader with another signature could not join this loop.
    for (auto read : {&ReadSpacePage, &ReadFavouritesPage, &ReadSeasonPage, &ReadSeriesPage,
                      &ReadBangumiSeason}) {
      const BiliResult<BiliListPage> page = read(c.body);
      EXPECT_EQ(page.error, c.error);
      EXPECT_EQ(page.apiCode, c.code);
    }
  }
}

// The folder claims media_count 23 but lists four medias. Two are type 2 videos, the second with
// attr 9. The other two are type 12 and type 21 entries with empty bvids.
constexpr char kFavouritesPage[] = R"({"code":0,"message":"0","ttl":1,"data":{
  "info":{"id":1052622027,"fid":10526220,"mid":686127,"attr":54,"title":"学习资料",
    "cover":"http://i2.hdslb.com/bfs/archive/f0.jpg","intro":"",
    "upper":{"mid":686127,"name":"收藏家小王","face":"http://i0.hdslb.com/bfs/face/u.jpg"},
    "cnt_info":{"collect":3,"play":184,"thumb_up":39,"share":4},"type":11,
    "ctime":1598884758,"mtime":1598884758,"media_count":23},
  "medias":[
    {"id":371494037,"type":2,"title":"离散数学 全集","cover":"http://i2.hdslb.com/bfs/archive/f1.jpg",
     "intro":"","page":3,"duration":5460,"upper":{"mid":1,"name":"某老师"},"attr":0,
     "cnt_info":{"collect":1,"play":2,"danmaku":3},"link":"bilibili://video/371494037",
     "ctime":1595690513,"pubtime":1595690513,"fav_time":1598884777,
     "bv_id":"BV1CZ4y1T7gC","bvid":"BV1CZ4y1T7gC","season":null,"ogv":null,
     "ugc":{"first_cid":478500783}},
    {"id":969856933,"type":2,"title":"已失效视频",
     "cover":"http://i0.hdslb.com/bfs/archive/be27fd62c99036dce67efface486fb0a88ffed06.jpg",
     "intro":"-","page":1,"duration":232,"attr":9,"bv_id":"BV13p4y1Y75K","bvid":"BV13p4y1Y75K",
     "ugc":{"first_cid":242543306}},
    {"id":1200345,"type":12,"title":"一首歌","cover":"http://i0.hdslb.com/bfs/music/m.jpg",
     "page":1,"attr":0,"bvid":""},
    {"id":1227671,"type":21,"title":"收藏的合集","cover":"http://i0.hdslb.com/bfs/archive/s.jpg",
     "page":0,"attr":0,"bvid":""}],
  "has_more":true,"ttl":1703349018}})";

TEST(BiliListPageTest, FavouritesListVideosAndMarkTheDead) {
  const BiliResult<BiliListPage> page = ReadFavouritesPage(kFavouritesPage);
  ASSERT_TRUE(page.ok()) << page.message();
  EXPECT_EQ(page.value.title, "学习资料");
  EXPECT_EQ(page.value.author, "收藏家小王");
  EXPECT_EQ(page.value.cover, "https://i2.hdslb.com/bfs/archive/f0.jpg");
  // total comes from media_count, not from the number of medias on this page.
  EXPECT_EQ(page.value.total, 23);
  EXPECT_TRUE(page.value.hasMore);
  ASSERT_EQ(page.value.items.size(), 2u);  // the audio and the collected season left out
  EXPECT_EQ(page.value.items[0].bvid, "BV1CZ4y1T7gC");
  EXPECT_EQ(page.value.items[0].parts, 3);
  EXPECT_FALSE(page.value.items[0].dead);
  EXPECT_EQ(page.value.items[1].title, "已失效视频");
  // The dead video stays in the list, marked rather than dropped. Of the two videos it differs by
  // its attr of 9 and its title.
  EXPECT_TRUE(page.value.items[1].dead);

  // The last page says has_more false; an empty folder has medias null.
  const BiliResult<BiliListPage> empty = ReadFavouritesPage(
      R"({"code":0,"message":"0","ttl":1,"data":{"info":{"title":"空","media_count":0},
          "medias":null,"has_more":false}})");
  // A medias of null must read as an empty page, not as a failure.
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty.value.items.empty());
  EXPECT_FALSE(empty.value.hasMore);
}

// meta is spliced raw just before "page", so it must be empty or end with a comma. paging is the
// JSON object that becomes the value of "page".
std::string Archives(const char* paging, const char* meta) {
  return std::string(R"({"code":0,"message":"0","ttl":1,"data":{
    "aids":[311606079,400546145],
    "archives":[
      {"aid":311606079,"bvid":"BV1XN411K7g9","ctime":1679651747,"duration":261,
       "enable_vt":false,"interactive_video":false,"pic":"http://i0.hdslb.com/bfs/archive/s1.jpg",
       "playback_position":0,"pubdate":1679651747,"stat":{"view":12145,"vt":0},"state":0,
       "title":"第一课 准备","ugc_pay":0,"vt_display":""},
      {"aid":400546145,"bvid":"BV1Jo4y1M7hT","ctime":1680000000,"duration":300,
       "pic":"http://i0.hdslb.com/bfs/archive/s2.jpg","pubdate":1680000000,"state":0,
       "title":"第二课 开工"}],)") +
         meta + R"("page":)" + paging + "}}";
}

TEST(BiliListPageTest, SeasonsAndSeriesNameTheirPagingDifferently) {
  // The trailing comma is needed because Archives places this text directly before "page".
  const std::string meta =
      R"("meta":{"category":0,"cover":"https://archive.biliimg.com/bfs/archive/m.jpg",
      "description":"","mid":37737161,"name":"木工入门","ptime":1682777425,"season_id":1227671,"total":32},)";
  const BiliResult<BiliListPage> season =
      ReadSeasonPage(Archives(R"({"page_num":1,"page_size":30,"total":32})", meta.c_str()));
  ASSERT_TRUE(season.ok()) << season.message();
  EXPECT_EQ(season.value.title, "木工入门");
  EXPECT_EQ(season.value.cover, "https://archive.biliimg.com/bfs/archive/m.jpg");
  EXPECT_EQ(season.value.total, 32);
  EXPECT_TRUE(season.value.hasMore);
  EXPECT_EQ(TitlesAndCovers(season.value),
            (std::vector<std::pair<std::string, std::string>>{
                {"第一课 准备", "https://i0.hdslb.com/bfs/archive/s1.jpg"},
                {"第二课 开工", "https://i0.hdslb.com/bfs/archive/s2.jpg"}}));
  EXPECT_FALSE(ReadSeasonPage(Archives(R"({"page_num":2,"page_size":30,"total":32})", meta.c_str()))
                   .value.hasMore);

  const BiliResult<BiliListPage> series =
      ReadSeriesPage(Archives(R"({"num":1,"size":30,"total":32})", ""));
  ASSERT_TRUE(series.ok()) << series.message();
  EXPECT_TRUE(series.value.hasMore);
  EXPECT_EQ(series.value.total, 32);
  EXPECT_EQ(series.value.items.size(), 2u);
  EXPECT_FALSE(ReadSeriesPage(Archives(R"({"num":2,"size":30,"total":32})", "")).value.hasMore);
  // A season's paging names are not a series' ones.
  EXPECT_FALSE(
      ReadSeriesPage(Archives(R"({"page_num":1,"page_size":30,"total":32})", "")).value.hasMore);
  // A series' name comes with its facts.
  EXPECT_EQ(ReadSeriesName(R"({"code":0,"message":"0","ttl":1,"data":{"meta":{"series_id":250285,
      "mid":37737161,"name":"周末练习","description":"","total":32},"recent_aids":[311606079]}})")
                .value,
            "周末练习");
}

// The season sits under result rather than data. Its total is -1 and the second episode's id
// exceeds the 32-bit range. The third episode has no ep_id, only id. A PV episode is listed only
// under section.
constexpr char kBangumiSeason[] = R"({"code":0,"message":"success","result":{
  "season_id":25739,"media_id":22089,"title":"山海小镇","season_title":"第一季",
  "cover":"http://i0.hdslb.com/bfs/bangumi/image/c.png","evaluate":"小镇的故事。",
  "total":-1,"type":1,"rights":{"area_limit":0},
  "episodes":[
    {"aid":32836144,"badge":"","badge_info":{"bg_color":"#FB7299","text":""},"badge_type":0,
     "bvid":"BV1YW411m7yV","cid":57467566,"cover":"http://i0.hdslb.com/bfs/archive/e1.jpg",
     "dimension":{"height":1080,"rotate":0,"width":1920},"duration":1421000,"ep_id":250460,
     "id":250460,"link":"https://www.bilibili.com/bangumi/play/ep250460","long_title":"来到小镇",
     "pub_time":1538411400,"share_url":"https://www.bilibili.com/bangumi/play/ep250460",
     "status":2,"title":"1"},
    {"aid":32836145,"badge":"会员","badge_info":{"bg_color":"#FB7299","text":"会员"},
     "badge_type":0,"bvid":"BV1YW411m7yW","cid":57467567,
     "cover":"http://i0.hdslb.com/bfs/archive/e2.jpg","duration":1421000,"ep_id":9007199254741,
     "id":9007199254741,"long_title":"","status":13,"title":"2"},
    {"aid":32836146,"badge":"限免","bvid":"BV1YW411m7yX","cid":57467568,
     "cover":"http://i0.hdslb.com/bfs/archive/e3.jpg","id":250462,"long_title":"番外",
     "status":2,"title":"SP"}],
  "section":[{"id":71207,"title":"PV","type":1,"episode_id":0,"episodes":[
    {"aid":32830071,"badge":"","cid":57460031,"cover":"http://i0.hdslb.com/bfs/archive/pv.jpg",
     "id":1183621,"long_title":"","status":2,"title":"PV1"}]}]}})";

TEST(BiliListPageTest, BangumiEpisodesComeFromResult) {
  const BiliResult<BiliListPage> page = ReadBangumiSeason(kBangumiSeason);
  ASSERT_TRUE(page.ok()) << page.message();
  EXPECT_EQ(page.value.title, "山海小镇");
  EXPECT_EQ(page.value.cover, "https://i0.hdslb.com/bfs/bangumi/image/c.png");
  // total is expected to be the three main episodes. The -1 in the answer and the section's PV are
  // not counted.
  EXPECT_EQ(page.value.total, 3);
  EXPECT_FALSE(page.value.hasMore);
  const struct {
    const char* title;
    const char* episode;
    const char* badge;
  } expected[] = {{"第1话 来到小镇", "250460", ""},
                  {"第2话", "9007199254741", "会员"},
                  {"SP 番外", "250462", "限免"}};
  // ASSERT stops here so the loop below never indexes past a shorter items list.
  ASSERT_EQ(page.value.items.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(page.value.items[i].title, expected[i].title);
    EXPECT_EQ(page.value.items[i].episodeId, expected[i].episode);
    EXPECT_EQ(page.value.items[i].badge, expected[i].badge);
  }
  // The same answer under "data" holds no season.
  std::string underData = kBangumiSeason;
  // The 8 is the length of "result" with its quotes, so only the key is renamed and the rest of
  // the answer stays byte for byte the same.
  underData.replace(underData.find("\"result\""), 8, "\"data\"");
  EXPECT_TRUE(ReadBangumiSeason(underData).value.items.empty());

  // A media answer is expected to give its season_id as a string, which can then name the season
  // to read.
  const BiliResult<std::string> media = ReadBangumiMedia(
      R"({"code":0,"message":"success","result":{"media":{"media_id":22089,"season_id":25739,
          "title":"山海小镇","new_ep":{"id":250462,"index":"SP"}}}})");
  EXPECT_EQ(media.value, "25739");
}

// An episode's ids are looked up in the season answer, among its episodes and among its sections'
// episodes. An id found in neither is a bad answer, and code -404 is unavailable.
TEST(BiliListPageTest, AnEpisodesPartIdsComeFromItsEntryInTheSeason) {
  const struct {
    const char* episode;
    BiliError error;
    BiliPartIds ids;
  } cases[] = {
      {"250460", BiliError::kNone, {"BV1YW411m7yV", 57467566, 32836144}},
      {"9007199254741", BiliError::kNone, {"BV1YW411m7yW", 57467567, 32836145}},
      // An extra listed only in a section, without a bvid.
      {"1183621", BiliError::kNone, {"", 57460031, 32830071}},
      {"250463", BiliError::kBadAnswer, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.episode);
    const BiliResult<BiliPartIds> part = ReadBangumiEpisodePart(kBangumiSeason, c.episode);
    EXPECT_EQ(part.error, c.error);
    // Refused cases carry no ids to compare, so the loop moves on once the error has been checked.
    if (!part.ok()) continue;
    EXPECT_EQ(part.value.bvid, c.ids.bvid);
    EXPECT_EQ(part.value.cid, c.ids.cid);
    EXPECT_EQ(part.value.aid, c.ids.aid);
  }
  const BiliResult<BiliPartIds> refused =
      ReadBangumiEpisodePart(R"({"code":-404,"message":"啥都木有"})", "250460");
  EXPECT_EQ(refused.error, BiliError::kUnavailable);
}

// The streams of an episode as v2 answers them (under video_info) and as the older
// answer has them (in result itself).
constexpr char kStreams[] = R"({"quality":80,"format":"flv","timelength":1421000,
  "accept_quality":[80,64,32,16],"video_codecid":7,
  "dash":{"duration":1421,"min_buffer_time":1.5,
    "video":[{"id":80,"baseUrl":"https://upos-sz-mirrorcos.bilivideo.com/e/80.m4s","bandwidth":900000,
              "mimeType":"video/mp4","codecs":"avc1.640032","width":1920,"height":1080,"codecid":7},
             {"id":32,"baseUrl":"https://upos-sz-mirrorcos.bilivideo.com/e/32.m4s","bandwidth":300000,
              "mimeType":"video/mp4","codecs":"avc1.64001F","width":852,"height":480,"codecid":7}],
    "audio":[{"id":30280,"baseUrl":"https://upos-sz-mirrorcos.bilivideo.com/e/a.m4s","bandwidth":190000,
              "mimeType":"audio/mp4","codecs":"mp4a.40.2","codecid":0}]}})";

TEST(BiliListPageTest, EpisodeStreamsReadInBothShapes) {
  const std::string v2 = std::string(R"({"code":0,"message":"success","result":{"video_info":)") +
                         kStreams +
                         R"(,"play_check":{"play_detail":"PLAY_WHOLE"},"play_video_type":"whole",
         "plugins":[{"name":"AreaLimitPanel","config":{"is_block":false}}]}})";
  std::string v1 = std::string(R"({"code":0,"message":"success","result":)") + kStreams + "}";
  // rfind finds the outermost closing brace, and the brace one before it closes result. The
  // inserted fields therefore become members of result, after dash.
  v1.insert(v1.rfind('}') - 1, R"(,"is_preview":0,"status":2)");
  // Both shapes must give the same duration, the same two videos in the same order and the same
  // single audio track.
  for (const std::string& body : {v2, v1}) {
    SCOPED_TRACE(body.substr(0, 80));
    const BiliResult<BiliStreamSet> streams = ReadBangumiPlayurl(body);
    ASSERT_TRUE(streams.ok()) << streams.message();
    EXPECT_EQ(streams.value.durationMs, 1421000);
    ASSERT_EQ(streams.value.videos.size(), 2u);
    EXPECT_EQ(streams.value.videos[0].url, "https://upos-sz-mirrorcos.bilivideo.com/e/80.m4s");
    ASSERT_EQ(streams.value.audios.size(), 1u);
  }
}

// A members-only or region-locked episode never gives the preview's streams.
TEST(BiliListPageTest, EpisodesRefusedForMembersOrRegion) {
  // A play_detail of PLAY_PREVIEW is expected to be refused as members-only even though full
  // stream entries are present.
  const std::string preview =
      std::string(R"({"code":0,"message":"success","result":{"video_info":)") + kStreams +
      R"(,"play_check":{"play_detail":"PLAY_PREVIEW"},"play_video_type":"preview"}})";
  std::string oldPreview =
      std::string(R"({"code":0,"message":"success","result":)") + kStreams + "}";
  // This places is_preview 1 inside result, as the insert in the previous test does.
  oldPreview.insert(oldPreview.rfind('}') - 1, R"(,"is_preview":1)");
  // The region lock shows only as the AreaLimitPanel plugin's is_block being true. Code is 0 and
  // the streams are present.
  const std::string blocked =
      std::string(R"({"code":0,"message":"success","result":{"video_info":)") + kStreams +
      R"(,"plugins":[{"name":"AreaLimitPanel","config":{"is_block":true}}]}})";
  const struct {
    std::string body;
    BiliError error;
  } cases[] = {
      {R"({"code":-10403,"message":"大会员专享限制"})", BiliError::kMembersOnly},
      {R"({"code":-10403,"message":"抱歉您所在地区不可观看！"})", BiliError::kRegionLocked},
      {preview, BiliError::kMembersOnly},
      {oldPreview, BiliError::kMembersOnly},
      {blocked, BiliError::kRegionLocked},
      {R"({"code":-404,"message":"啥都木有"})", BiliError::kUnavailable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body.substr(0, 120));
    const BiliResult<BiliStreamSet> streams = ReadBangumiPlayurl(c.body);
    EXPECT_EQ(streams.error, c.error);
    // Even where the body holds streams, a refused episode is expected to give none.
    EXPECT_TRUE(streams.value.videos.empty());
  }
}

}  // namespace
}  // namespace shiliu
