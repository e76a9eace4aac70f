// The work a single-video parse does besides waiting for the network: cutting the video
// identifier out of the share link's answer, extracting the record from a 2 MB video page
// (the size the Douyin web site serves for a video with its related works embedded) and
// judging the orientation from a 1080 x 1920 cover.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <string>

#include "links/marker_cuts.h"
#include "support/percent_encode.h"
#include "video/douyin_extraction.h"
#include "video/image_size.h"

namespace {

// A page whose JSON holds the video's detail and enough related works, with Chinese
// descriptions, to reach about 2 MB once percent-encoded.
std::string TwoMegabytePage() {
  std::string related;
  for (int i = 0; related.size() < 960'000; ++i) {
    if (i) related += ',';
    related +=
        R"({"awemeId":"73100000000)" + std::to_string(100000 + i) + R"(","desc":"相关推荐第)" +
        std::to_string(i) +
        R"(条：城市夜景延时摄影，灯火璀璨！#夜景 #摄影","video":{"playApi":"//v.example.cn/play/?video_id=v0d00fg)" +
        std::to_string(i) + R"(","width":1080,"height":1920}})";
  }
  std::string json =
      R"({"app":{"videoDetail":{"awemeId":"7312345678901234567","desc":"夏日海边 日落时分的浪花，太治愈了！#旅行",)"
      R"("video":{"playApi":"//v.example.cn/aweme/v1/play/?video_id=v0d00fg10000cl1a2b3c&ratio=720p",)"
      R"("originCover":"//p3.example.cn/obj/cover.jpeg","width":1080,"height":1920},)"
      R"("music":{"playUrl":{"uri":"https://m.example.cn/obj/ies-music/1.mp3"}}},"related":[)" +
      related + "]}}";
  return "<!DOCTYPE html><html><head><title>抖音</title></head><body><div id=\"root\"></div>"
         "<script id=\"RENDER_DATA\" type=\"application/json\">" +
         shiliu::test::PercentEncode(json) + "</script></body></html>";
}

std::string PortraitCover() {
  QImage image(1080, 1920, QImage::Format_RGB32);
  image.fill(Qt::darkRed);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG");
  return bytes.toStdString();
}

void BM_ExtractDouyinPage(benchmark::State& state) {
  const std::string page = TwoMegabytePage();
  for (auto _ : state) {
    auto record = shiliu::ExtractDouyinPage(page);
    if (!record) state.SkipWithError("no record");
    benchmark::DoNotOptimize(record);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
  state.counters["page_bytes"] = static_cast<double>(page.size());
}
BENCHMARK(BM_ExtractDouyinPage)->Unit(benchmark::kMillisecond);

// Everything the parse worker computes between its requests.
void BM_ParseWorkerWithoutNetwork(benchmark::State& state) {
  const std::string redirect =
      "<a href=\"https://www.iesdouyin.com/share/video/7312345678901234567/?region=CN&mid=1\">"
      "Found</a>.";
  const std::string page = TwoMegabytePage();
  const std::string cover = PortraitCover();
  for (auto _ : state) {
    auto target = shiliu::CutMarkers(redirect, shiliu::kVideoWindowCuts);
    auto record = shiliu::ExtractDouyinPage(page);
    int orientation = shiliu::CoverOrientation(cover);
    if (!target || !record || orientation != 0) state.SkipWithError("wrong");
    benchmark::DoNotOptimize(record);
  }
}
BENCHMARK(BM_ParseWorkerWithoutNetwork)->Unit(benchmark::kMillisecond);

}  // namespace
