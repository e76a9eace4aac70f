// URL decoding of a 2 MB video page (the page's data is percent-encoded UTF-8) with the
// GBK limit, against the same limit done as a plain trip through the codec; and the link
// pattern over 10 MB subjects without white space. Run a Release build by hand:
//   build/bench/text_utils_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <string>

#include "support/percent_encode.h"
#include "text/gbk_codec.h"
#include "text/regex_object.h"
#include "text/text_utils.h"

namespace {

using namespace shiliu;

// The encoded data of a video page: works with Chinese descriptions and long addresses.
const std::string& EncodedPage() {
  static const std::string page = [] {
    std::string data = "{\"aweme\":[";
    for (int i = 0; data.size() < 900 * 1024; ++i) {
      data += "{\"awemeId\":\"72900000000000" + std::to_string(i) + "\",\"desc\":\"第" +
              std::to_string(i) +
              "期 周末去哪儿 #旅行vlog #城市漫步 @抖音小助手\",\"playAddr\":[{\"src\":"
              "\"https://v26-web.douyinvod.example/video/tos/cn/?a=6383&ch=26&br=1180\"}]},";
    }
    return test::PercentEncode(data + "{}]}");
  }();
  return page;
}

void UrlDecodePage(benchmark::State& state) {
  const std::string& page = EncodedPage();
  for (auto _ : state) benchmark::DoNotOptimize(UrlDecode(page, true));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(page.size()));
}
BENCHMARK(UrlDecodePage)->Unit(benchmark::kMillisecond);

void Utf8ToGbkDecodedPage(benchmark::State& state) {
  const std::string text = UrlDecode(EncodedPage(), true);
  for (auto _ : state) benchmark::DoNotOptimize(Utf8ToGbk(text));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(Utf8ToGbkDecodedPage)->Unit(benchmark::kMillisecond);

void CodecRoundTripDecodedPage(benchmark::State& state) {
  const std::string text = UrlDecode(EncodedPage(), true);
  for (auto _ : state) benchmark::DoNotOptimize(GbkBytesToUtf8(Utf8ToGbkBytes(text)));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(CodecRoundTripDecodedPage)->Unit(benchmark::kMillisecond);

// Subjects of 10 MB: 0 one long address, 1 letters only, 2 ideographs only.
void LinkPatternTenMegabytes(benchmark::State& state) {
  const std::size_t size = 10 * 1024 * 1024;
  std::string subject;
  switch (state.range(0)) {
    case 0:
      subject = "https://" + std::string(size, 'x');
      break;
    case 1:
      subject = std::string(size, 'a');
      break;
    default:
      while (subject.size() < size) subject += "中文";
  }
  for (auto _ : state) {
    RegexObject regex;
    regex.RunPattern("[a-zA-z]+://[^\\s]*", subject, false, false, true, true);
    benchmark::DoNotOptimize(regex.MatchCount());
  }
}
BENCHMARK(LinkPatternTenMegabytes)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
