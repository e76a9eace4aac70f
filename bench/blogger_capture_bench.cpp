// Storing one captured works page of the blogger window (conversion, parse, first-work
// test and reading its rows, all on the window's thread as it arrives), for a page of
// the site's real size: 20 works of about 50 KB each. Run a Release build by hand:
//   build/bench/blogger_capture_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <string>

#include "blogger/blogger_visit.h"
#include "blogger/capture_rules.h"

namespace {

// An address list of three entries whose "&" the site writes as "\u0026".
std::string UrlList(const std::string& stem) {
  std::string list = "[";
  for (int line = 0; line < 3; ++line) {
    if (line > 0) list += ",";
    list += "\"https://v" + std::to_string(line) + "-web.douyinvod.example/" + stem +
            "/?a=6383\\u0026ch=26\\u0026cr=3\\u0026dr=0\\u0026lr=all\\u0026cd=0%7C0%7C0%7C3"
            "\\u0026br=1180\\u0026bt=1180\\u0026cs=0\\u0026line=" +
            std::to_string(line) + "\"";
  }
  return list + "]";
}

// One work with the members the window reads and the bulk the site sends besides them
// (statistics, text extras, several bit-rate variants of the video).
std::string Work(int i) {
  const std::string id = std::to_string(7300000000000000000LL + i);
  std::string bitRates = "[";
  for (int rate = 0; rate < 60; ++rate) {
    if (rate > 0) bitRates += ",";
    bitRates += R"({"gear_name":"normal_)" + std::to_string(rate) + R"(","bit_rate":)" +
                std::to_string(1000000 + rate) + R"(,"play_addr":{"uri":"v0200fg)" + id +
                R"(","url_list":)" + UrlList(id + "/" + std::to_string(rate)) +
                R"(,"width":1080,"height":1920,"data_size":4412519}})";
  }
  bitRates += "]";
  std::string extras = "[";
  for (int tag = 0; tag < 40; ++tag) {
    if (tag > 0) extras += ",";
    extras += R"({"start":0,"end":6,"type":1,"hashtag_name":"城市漫步第)" + std::to_string(tag) +
              R"(站","hashtag_id":"1592)" + std::to_string(tag) + R"(","is_commerce":false})";
  }
  extras += "]";
  return R"({"aweme_id":")" + id + R"(","desc":"第)" + std::to_string(i) +
         R"(期 周末去哪儿 #旅行vlog #城市漫步 #美食探店","create_time":1690000000,"text_extra":)" +
         extras +
         R"(,"music":{"id":6530127188056869633,"title":"原声","play_url":{"uri":"https://sf3-cdn-tos.douyinstatic.example/obj/ies-music/)" +
         id + R"(.mp3","url_list":)" + UrlList("music/" + id) +
         R"(}},"video":{"play_addr":{"uri":"v0200fg)" + id + R"(","url_list":)" + UrlList(id) +
         R"(},"origin_cover":{"uri":"tos-cn-p-0015/)" + id + R"(","url_list":)" +
         UrlList("cover/" + id) + R"(},"height":1920,"width":1080,"bit_rate":)" + bitRates +
         R"(},"statistics":{"digg_count":4412,"comment_count":96,"share_count":31,"collect_count":120}})";
}

std::string WorksPage() {
  std::string page =
      R"({"status_code":0,"min_cursor":0,"max_cursor":1699000000000,"has_more":1,"aweme_list":[)";
  for (int i = 0; i < 20; ++i) {
    if (i > 0) page += ",";
    page += Work(i);
  }
  return page + R"(],"log_pb":{"impr_id":"20231103000000000000000000000000"}})";
}

void BM_StoreWorksPage(benchmark::State& state) {
  const std::string page = WorksPage();
  shiliu::BloggerVisit visit;
  for (auto _ : state) {
    visit.StartVisit();
    benchmark::DoNotOptimize(visit.StoreCapturedBody(shiliu::kWorksPageTag, page, 1));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(page.size()));
  state.counters["page_bytes"] = static_cast<double>(page.size());
}
BENCHMARK(BM_StoreWorksPage)->Unit(benchmark::kMillisecond);

}  // namespace
