#include "bilibili/bili_streams.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace shiliu {
namespace {

using nlohmann::json;

// A DASH answer of a 1080P video: qualities 80, 64, 32, 16; quality 80 as AVC (two
// bandwidths), HEVC and AV1; three AAC tracks, a Dolby and a Hi-Res FLAC track.
json DashAnswer() {
  std::ifstream in(std::string(SHILIU_TEST_DATA_DIR) + "/bilibili/fixtures/playurl_dash.json");
  std::stringstream text;
  text << in.rdbuf();
  return json::parse(text.str());
}

BiliStreamChoice Choose(const json& answer) {
  const BiliResult<BiliStreamSet> set = ReadPlayurlAnswer(answer.dump());
  EXPECT_TRUE(set.ok()) << set.message();
  const BiliResult<BiliStreamChoice> choice = ChooseStreams(set.value, StreamPreference{});
  EXPECT_TRUE(choice.ok()) << choice.message();
  return choice.value;
}

std::string Tail(const std::string& url) {
  const std::string name = url.substr(url.rfind('-') + 1);
  return name.substr(0, name.find('.'));
}

TEST(BiliStreamsTest, ReadsEveryDashEntry) {
  const BiliResult<BiliStreamSet> set = ReadPlayurlAnswer(DashAnswer().dump());
  ASSERT_TRUE(set.ok());
  EXPECT_EQ(set.value.videos.size(), 8u);
  EXPECT_EQ(set.value.audios.size(), 3u);
  ASSERT_EQ(set.value.flac.size(), 1u);
  EXPECT_EQ(set.value.flac[0].codecs, "fLaC");
  ASSERT_EQ(set.value.dolby.size(), 1u);
  EXPECT_EQ(set.value.durationMs, 212441);
  const BiliStream& first = set.value.videos[0];
  EXPECT_EQ(first.id, 80);
  EXPECT_EQ(first.codecid, 12);
  EXPECT_EQ(first.width, 1920);
  ASSERT_EQ(first.backups.size(), 1u);
  EXPECT_NE(first.backups[0].find("mirrorhw"), std::string::npos);
}

// Each case edits the answer, then names the video and audio streams (by the number at
// the end of their address) that must be chosen.
TEST(BiliStreamsTest, ChoosesTheBestStreams) {
  const struct {
    const char* name;
    void (*edit)(json& dash);
    const char* video;
    const char* audio;
  } cases[] = {
      {"AVC with the higher bandwidth wins quality 80; FLAC wins the sound", [](json&) {}, "100026",
       "30251"},
      {"without FLAC, Dolby", [](json& dash) { dash.erase("flac"); }, "100026", "30250"},
      {"without FLAC and Dolby, the AAC track with the highest bandwidth",
       [](json& dash) {
         dash["flac"] = nullptr;
         dash["dolby"] = {{"type", 0}, {"audio", nullptr}};
       },
       "100026", "30280"},
      {"the highest quality comes only as HEVC: HEVC is taken, not a lower AVC",
       [](json& dash) {
         json top = dash["video"][0];
         top["id"] = 112;
         top["baseUrl"] = "https://upos.example/x/3344-1-100116.m4s";
         dash["video"].push_back(top);
       },
       "100116", "30251"},
      {"entries out of order and without AVC: highest id, then bandwidth",
       [](json& dash) {
         json kept = json::array();
         for (const json& v : dash["video"]) {
           if (v["codecid"] != 7) kept.insert(kept.begin(), v);
         }
         dash["video"] = kept;
       },
       "100113", "30251"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    json answer = DashAnswer();
    c.edit(answer["data"]["dash"]);
    const BiliStreamChoice choice = Choose(answer);
    EXPECT_FALSE(choice.wholeFile);
    EXPECT_EQ(Tail(choice.video.url), c.video);
    EXPECT_EQ(Tail(choice.audio.url), c.audio);
  }
}

// The video streams of a stream set written as "<qn>:<codecid>" words, each with a
// bandwidth of its own (the later word of a repeated pair has the higher one).
BiliStreamSet Offered(const std::string& words) {
  BiliStreamSet set;
  std::istringstream in(words);
  std::string word;
  for (std::int64_t bandwidth = 100000; in >> word; bandwidth += 1000) {
    BiliStream video;
    video.id = std::stoi(word.substr(0, word.find(':')));
    video.codecid = std::stoi(word.substr(word.find(':') + 1));
    video.bandwidth = bandwidth;
    video.url = "https://upos.example/3344-1-" + std::to_string(bandwidth) + ".m4s";
    set.videos.push_back(video);
  }
  return set;
}

// Each case names what the answer offers, the preference, and the quality and codec that
// must be chosen (StreamTag), or with a bandwidth when two streams share them.
TEST(BiliStreamsTest, ChoosesTheStreamThePreferenceAsksFor) {
  // What a member's answer offers for a 4K video with HDR and Dolby Vision.
  const std::string member =
      "126:12 125:12 120:7 120:12 116:7 116:12 112:7 80:7 80:12 80:13 64:7 64:12 64:13 32:7 "
      "32:13 16:7";
  const struct {
    const char* name;
    std::string offered;
    QualityCap quality;
    VideoCodec codec;
    const char* chosen;
  } cases[] = {
      {"最高 with AVC skips HDR and Dolby Vision", member, QualityCap::kHighest, VideoCodec::kAvc,
       "120-avc"},
      {"最高 with HEVC takes Dolby Vision", member, QualityCap::kHighest, VideoCodec::kHevc,
       "126-hevc"},
      {"最高 with HEVC takes HDR without Dolby Vision", "125:12 120:12 80:7", QualityCap::kHighest,
       VideoCodec::kHevc, "125-hevc"},
      {"最高 with AV1 skips HDR; 4K without AV1 falls back to HEVC", member, QualityCap::kHighest,
       VideoCodec::kAv1, "120-hevc"},
      {"the 4K cap keeps HDR out even with HEVC", member, QualityCap::k4K, VideoCodec::kHevc,
       "120-hevc"},
      {"the 1080P cap takes 1080P 60帧", member, QualityCap::k1080P, VideoCodec::kAvc, "116-avc"},
      {"720P in AV1", member, QualityCap::k720P, VideoCodec::kAv1, "64-av1"},
      {"720P takes 720P 60帧 when offered", "80:7 74:7 64:7", QualityCap::k720P, VideoCodec::kAvc,
       "74-avc"},
      {"480P in HEVC, offered as AVC and AV1: AVC comes before AV1", member, QualityCap::k480P,
       VideoCodec::kHevc, "32-avc"},
      {"AVC not offered: HEVC before AV1", "80:13 80:12 64:7", QualityCap::kHighest,
       VideoCodec::kAvc, "80-hevc"},
      {"AV1 not offered: HEVC before AVC", "80:7 80:12", QualityCap::kHighest, VideoCodec::kAv1,
       "80-hevc"},
      {"HEVC not offered: AVC before AV1", "80:13 80:7", QualityCap::kHighest, VideoCodec::kHevc,
       "80-avc"},
      {"a higher quality only in another codec beats the chosen codec at a lower one", "80:12 64:7",
       QualityCap::kHighest, VideoCodec::kAvc, "80-hevc"},
      {"nothing at or below the cap: the lowest quality offered", "116:12 80:7 64:13 64:7",
       QualityCap::k480P, VideoCodec::kAv1, "64-av1"},
      {"only Dolby Vision and HDR, not allowed: the lowest of them", "126:12 125:12",
       QualityCap::kHighest, VideoCodec::kAvc, "125-hevc"},
      {"a codec not known here is still taken", "80:14", QualityCap::k720P, VideoCodec::kAvc,
       "80-14"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BiliResult<BiliStreamChoice> choice =
        ChooseStreams(Offered(c.offered), {.quality = c.quality, .codec = c.codec});
    ASSERT_TRUE(choice.ok());
    EXPECT_EQ(StreamTag(choice.value.video), c.chosen);
  }
}

// Of two streams of the chosen quality and codec, the higher bandwidth.
TEST(BiliStreamsTest, ChoosesTheHigherBandwidthOfOneQualityAndCodec) {
  const BiliStreamSet set = Offered("80:7 64:13 64:7 64:13 32:13");
  const BiliResult<BiliStreamChoice> choice =
      ChooseStreams(set, {.quality = QualityCap::k720P, .codec = VideoCodec::kAv1});
  ASSERT_TRUE(choice.ok());
  EXPECT_EQ(choice.value.video.url, set.videos[3].url);
}

TEST(BiliStreamsTest, DashWithoutSoundGivesVideoAlone) {
  json answer = DashAnswer();
  answer["data"]["dash"]["audio"] = nullptr;
  answer["data"]["dash"].erase("flac");
  answer["data"]["dash"].erase("dolby");
  const BiliStreamChoice choice = Choose(answer);
  EXPECT_EQ(Tail(choice.video.url), "100026");
  EXPECT_TRUE(choice.audio.url.empty());
}

TEST(BiliStreamsTest, DurlAnswerIsOneWholeFile) {
  const json answer = {
      {"code", 0},
      {"message", "0"},
      {"data",
       {{"quality", 64},
        {"format", "mp4720"},
        {"timelength", 283801},
        {"accept_quality", {64, 32, 16}},
        {"durl",
         {{{"order", 1},
           {"length", 283801},
           {"size", 70486426},
           {"url",
            "https://upos-sz-mirrorcos.bilivideo.com/upgcxcode/08/62/1717/1717-1-64.mp4?e=ig8"},
           {"backup_url", {"https://upos-sz-mirrorhw.bilivideo.com/upgcxcode/1717-1-64.mp4"}}}}}}}};
  const BiliResult<BiliStreamSet> set = ReadPlayurlAnswer(answer.dump());
  ASSERT_TRUE(set.ok());
  const BiliResult<BiliStreamChoice> choice = ChooseStreams(set.value, StreamPreference{});
  ASSERT_TRUE(choice.ok());
  EXPECT_TRUE(choice.value.wholeFile);
  EXPECT_NE(choice.value.video.url.find("1717-1-64.mp4"), std::string::npos);
  EXPECT_EQ(choice.value.video.backups.size(), 1u);
  EXPECT_TRUE(choice.value.audio.url.empty());
}

TEST(BiliStreamsTest, AnswersWithoutStreamsAreErrors) {
  const struct {
    const char* body;
    BiliError error;
    int apiCode;
  } cases[] = {
      {R"({"code":0,"message":"0","data":{"v_voucher":"voucher_1f2e"}})", BiliError::kAccessDenied,
       -403},
      {R"({"code":-403,"message":"访问权限不足"})", BiliError::kAccessDenied, -403},
      {R"({"code":-10403,"message":"抱歉您所在地区不可观看！"})", BiliError::kRegionLocked, -10403},
      {R"({"code":-412,"message":"请求被拦截"})", BiliError::kRiskControl, -412},
      {R"({"code":87008,"message":"当前视频为充电专属"})", BiliError::kPaidContent, 87008},
      {R"({"code":0,"data":{"quality":80}})", BiliError::kNoStream, 0},
      {R"({"code":0,"data":{"dash":{"video":[{"id":80}]}}})", BiliError::kNoStream, 0},
      {"<html>502 Bad Gateway</html>", BiliError::kBadAnswer, 0},
      {"", BiliError::kBadAnswer, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const BiliResult<BiliStreamSet> set = ReadPlayurlAnswer(c.body);
    EXPECT_EQ(set.error, c.error);
    EXPECT_EQ(set.apiCode, c.apiCode);
  }
  EXPECT_EQ(ChooseStreams({}, StreamPreference{}).error, BiliError::kNoStream);
}

// The Hi-Res entry is read where it stands: an answer nesting a member of it a million
// levels deep (2 MB of brackets) is read like any other, not copied one call per level
// until the stack runs out.
// An answer nesting a member of its Hi-Res entry a million levels deep is refused as no
// answer of the site's, rather than running a reader out of stack.
TEST(BiliStreamsTest, DeeplyNestedHiResEntryIsRefusedNotACrash) {
  constexpr size_t kDepth = 1'000'000;
  const std::string body =
      R"({"code":0,"data":{"dash":{"video":[{"id":80,"baseUrl":"https://upos.example/v.m4s"}],)"
      R"("flac":{"display":true,"audio":{"id":30251,"baseUrl":"https://upos.example/f.m4s",)"
      R"("segment_base":)" +
      std::string(kDepth, '[') + std::string(kDepth, ']') + "}}}}}";
  EXPECT_EQ(ReadPlayurlAnswer(body).error, BiliError::kBadAnswer);
}

// A stream's tag tells it from every other stream of its part: the same quality in
// another codec, or another quality in the same codec.
TEST(BiliStreamsTest, TagsNameQualityAndCodec) {
  const struct {
    int id;
    int codecid;
    const char* tag;
  } cases[] = {
      {80, 7, "80-avc"},     {80, 12, "80-hevc"}, {80, 13, "80-av1"},  {32, 7, "32-avc"},
      {127, 12, "127-hevc"}, {80, 14, "80-14"},   {30280, 0, "30280"}, {30251, 0, "30251"},
  };
  for (const auto& c : cases) {
    BiliStream stream;
    stream.id = c.id;
    stream.codecid = c.codecid;
    EXPECT_EQ(StreamTag(stream), c.tag);
  }
}

}  // namespace
}  // namespace shiliu
