// Parse plus 20 field reads on a 2 MB video page's data, against a bare parse of the same
// text by the JSON library. Run a Release build by hand:
//   build/bench/json_document_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "text/json_document.h"

namespace {

// One work as the video page lists it: ids, a Chinese description, author, music and
// video members with address lists whose "&" the site writes as "\u0026".
std::string Work(int i) {
  const std::string id = std::to_string(7290000000000000000LL + i);
  const std::string cdn = "https://v26-web.douyinvod.example/" + id +
                          "/video/tos/cn/tos-cn-ve-15/oQx/?a=6383\\u0026ch=26\\u0026cr=3"
                          "\\u0026dr=0\\u0026lr=all\\u0026cd=0%7C0%7C0%7C3\\u0026br=1" +
                          std::to_string(100 + i % 900) + "\\u0026bt=1180\\u0026cs=0";
  const std::string cover = "https://p3-pc-sign.douyinpic.example/tos-cn-p-0015/" + id +
                            "~tplv-dy-cropcenter:323:430.jpeg?x-expires=1700000000"
                            "\\u0026x-signature=Qm9vbXM%3D\\u0026from=3213915784";
  return R"({"awemeId":")" + id + R"(","awemeType":0,"groupId":")" + id + R"(","desc":"第)" +
         std::to_string(i) +
         R"(期 周末去哪儿 #旅行vlog #城市漫步 #美食探店 @抖音小助手","createTime":)" +
         std::to_string(1690000000 + i) +
         R"(,"authorInfo":{"uid":"75228846811","secUid":"MS4wLjABAAAAyxMEBOc0BNDMUpBl1tT-HniuUnyJNXOuPLJf00JQmsw","nickname":"旅行的小鹿","avatarThumb":{"uri":"100x100/aweme-avatar/tos-cn-avt-0015","urlList":[")" +
         cover +
         R"("]},"followerCount":43612,"totalFavorited":857211,"isBan":false,"customVerify":"","enterpriseVerifyReason":null},"music":{"id":)" +
         std::to_string(6530127188056869633LL + i) +
         R"(,"title":"大城小爱","author":"歌手","playUrl":{"uri":"https://sf3-cdn-tos.douyinstatic.example/obj/ies-music/)" +
         id + R"(.mp3","urlList":["https://sf3-cdn-tos.douyinstatic.example/obj/ies-music/)" + id +
         R"(.mp3"]},"duration":31,"previewStartTime":44.736,"isOriginal":false},"video":{"width":)" +
         std::to_string(i % 3 == 0 ? 1920 : 1080) + R"(,"height":)" +
         std::to_string(i % 3 == 0 ? 1080 : 1920) +
         R"(,"ratio":"1080p","duration":15933,"dataSize":4412519,"playApi":"//www.douyin.example/aweme/v1/play/?video_id=v0200fg10000)" +
         id +
         R"(\u0026line=0\u0026file_id=a1b2\u0026sign=c3d4\u0026is_play_url=1\u0026source=PackSourceEnum_AWEME_DETAIL","playAddr":[{"src":")" +
         cdn + R"("},{"src":")" + cdn + R"(\u0026l=2"}],"cover":")" + cover +
         R"(","originCover":")" + cover + R"(","dynamicCover":")" + cover +
         R"(","originCoverUrlList":[")" + cover + R"(",")" + cover +
         R"("],"bitRateList":[{"gearName":"normal_1080_0","qualityType":1,"bitRate":1318417,"isH265":0,"fps":30,"playAddr":[{"src":")" +
         cdn +
         R"("}]},{"gearName":"normal_720_0","qualityType":10,"bitRate":950312,"isH265":0,"fps":30,"playAddr":[{"src":")" +
         cdn +
         R"("}]}]},"stats":{"diggCount":12345,"commentCount":678,"shareCount":90,"playCount":0,"collectCount":1234},"status":{"isDelete":false,"allowShare":true,"isProhibited":false,"privateStatus":0},"tags":[{"tagId":2011,"tagName":"旅行","level":1},{"tagId":2011001,"tagName":"城市漫步","level":2}],"isTop":)" +
         (i % 7 == 0 ? "true" : "false") +
         R"(,"shareInfo":{"shareUrl":"https://www.iesdouyin.example/share/video/)" + id +
         R"(/?region=CN\u0026mid=)" + id +
         R"(","shareLinkDesc":"7.43 复制打开抖音，看看【旅行的小鹿的作品】"}})";
}

std::string PageData() {
  std::string related;
  int i = 1;
  while (related.size() < 2'000'000) {
    if (!related.empty()) related += ',';
    related += Work(i++);
  }
  return R"({"1":{"ua":"Mozilla/5.0","isClient":false,"isSpider":false,"webId":"7280000000000000000"},"app":{"videoDetail":)" +
         Work(0) + R"(,"related":[)" + related +
         R"(],"commentConfig":{"showMore":true},"odin":{"user_id":"","user_is_auth":0}}})";
}

const std::string& Text() {
  static const std::string text = PageData();
  return text;
}

const std::vector<std::string> kPaths = {
    "app.videoDetail.desc",
    "app.videoDetail.video.playApi",
    "app.videoDetail.video.originCover",
    "app.videoDetail.music.playUrl.uri",
    "app.videoDetail.video.width",
    "app.videoDetail.video.height",
    "app.videoDetail.authorInfo.nickname",
    "app.videoDetail.awemeId",
    "app.videoDetail.video.playAddr[0].src",
    "app.videoDetail.video['bitRateList'][1]['playAddr'][0]['src']",
    "app.videoDetail.stats.diggCount",
    "app.videoDetail.music.previewStartTime",
    "app.videoDetail.tags[1].tagName",
    "app.videoDetail.shareInfo.shareLinkDesc",
    "app.related[0].desc",
    "app.related[400].video.playApi",
    "app.related[500].video.originCoverUrlList[0]",
    "app['related'][600]['music']['playUrl']['uri']",
    "app.related[700].isTop",
    "app.missing.member",
};

void BM_JsonDocumentParseAnd20Reads(benchmark::State& state) {
  const std::string& text = Text();
  if (shiliu::JsonDocument probe; !probe.Parse(text) || probe.GetText(kPaths[1]).empty()) {
    state.SkipWithError("the generated page data does not read");
    return;
  }
  for (auto _ : state) {
    shiliu::JsonDocument doc;
    benchmark::DoNotOptimize(doc.Parse(text));
    for (const std::string& path : kPaths) benchmark::DoNotOptimize(doc.GetText(path));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonDocumentParseAnd20Reads)->Unit(benchmark::kMillisecond);

void BM_BareOrderedJsonParse(benchmark::State& state) {
  const std::string& text = Text();
  for (auto _ : state) {
    auto root = nlohmann::ordered_json::parse(text);
    benchmark::DoNotOptimize(root);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_BareOrderedJsonParse)->Unit(benchmark::kMillisecond);

}  // namespace
