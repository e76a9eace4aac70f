#include "bilibili/bili_client.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "bilibili/bili_record.h"
#include "bilibili/wbi_key_cache.h"
#include "download/download_engine.h"
#include "media/stream_merge.h"
#include "net/web_request.h"
#include "support/built_merge_module.h"
#include "support/fake_bilibili_site.h"
#include "support/media_probe.h"
#include "support/sample_streams.h"
#include "support/temp_dir.h"
#include "support/test_ca.h"
#include "video/video_record.h"

namespace shiliu {
namespace {

using test::FakeBilibiliSite;
using test::FakeBiliVideo;

const char kBvid[] = "BV1Q541167Qg";
// Login cookie that the tests expect on every interface request and in no error message.
const char kCookie[] = "SESSDATA=5f1e9c2a,1781234567,ab12*c1; bili_jct=77c0ffee";

class BiliClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::UseTestCa();
    // The cache is shared across the process. Without this, keys left by an earlier test would
    // skip the nav request that KeysAreFetchedOnce counts as exactly one.
    WbiKeyCache::instance().clear();
    FakeBiliVideo video;
    video.bvid = kBvid;
    video.aid = 455017605;
    video.title = "三集连播：第一集到第三集";
    // Only the second part is given dimensions, and ResolvesVideoLink expects that part to come
    // out portrait.
    video.parts = {{1001, "第一集"}, {1002, "第二集", 1080, 1920}, {1003, "第三集"}};
    video.owner = "连播小站";
    site.addVideo(video);
  }

  // A new BiliClient for each call; an empty cookie is expected to reach the site as an empty
  // cookie value.
  BiliClient client(std::string cookie = {}) const { return BiliClient(site.sites(), cookie); }

  BiliResult<BiliResolution> resolve(const std::string& text, std::string cookie = {}) const {
    return ResolveBiliLink(client(std::move(cookie)), text);
  }

  // viewCode and playurlCode are the answer codes the fake site returns from the view and playurl
  // interfaces. Zero lets that stage succeed, as in the EachFailure cases.
  void addVideo(const std::string& bvid, int viewCode, int playurlCode) {
    FakeBiliVideo video;
    video.bvid = bvid;
    video.aid = 1;
    video.title = "受限视频";
    video.parts = {{2001, "P1"}};
    video.viewCode = viewCode;
    video.playurlCode = playurlCode;
    site.addVideo(video);
  }

  FakeBilibiliSite site;
};

std::string FileName(const std::string& url) {
  // Keeps the last two path segments. For ".../1002/video.m4s", the inner rfind finds the slash
  // before "video.m4s", and the outer search, starting one before it, finds the slash before
  // "1002", giving "/1002/video.m4s".
  return url.substr(url.rfind("/", url.rfind('/') - 1));
}

TEST_F(BiliClientTest, ResolvesVideoLinkToBestStreamsOfItsPart) {
  // "?p=2" selects the second part, cid 1002.
  const auto result = resolve(std::string("https://www.bilibili.com/video/") + kBvid + "?p=2");
  ASSERT_TRUE(result.ok()) << result.message();
  const BiliResolution& r = result.value;
  EXPECT_EQ(r.video.title, "三集连播：第一集到第三集");
  EXPECT_EQ(r.video.cover, site.origin() + "/media/cover.jpg");
  EXPECT_EQ(r.video.pages.size(), 3u);
  EXPECT_EQ(r.page.cid, 1002);
  EXPECT_EQ(r.page.title, "第二集");
  EXPECT_EQ(PageOrientation(r.page), kPortrait);
  // false means separate video and audio streams, which need merging.
  EXPECT_FALSE(r.choice.wholeFile);
  EXPECT_EQ(FileName(r.choice.video.url), "/1002/video.m4s");
  EXPECT_EQ(FileName(r.choice.audio.url), "/1002/audio.m4s");
  // The record keeps the link text it is given, not the address that was resolved.
  const VideoRecord record = ToVideoRecord(r, "https://b23.tv/x");
  EXPECT_EQ(record.title, r.video.title);
  EXPECT_EQ(record.author, "连播小站");
  EXPECT_EQ(record.coverUrl, r.video.cover);
  EXPECT_EQ(record.videoUrl, r.choice.video.url);
  EXPECT_EQ(record.musicUrl, r.choice.audio.url);
  EXPECT_EQ(record.originalLink, "https://b23.tv/x");
  EXPECT_EQ(record.orientation, kPortrait);
  // Sent as a browser on the site would, and without a cookie when none is given.
  EXPECT_EQ(site.lastReferer(), "https://www.bilibili.com/");
  EXPECT_NE(site.lastUserAgent().find("Mozilla/5.0"), std::string::npos);
  for (const std::string& cookie : site.apiCookies()) EXPECT_EQ(cookie, "");
}

TEST_F(BiliClientTest, FollowsShortLinksAndReadsAidLinks) {
  // One short link leads to a full video link with p=3; "hop" leads to that short link, so
  // resolving it follows two redirects.
  site.addShortLink("Xy9kQ2s", std::string("https://www.bilibili.com/video/") + kBvid +
                                   "?p=3&share_source=copy_web");
  site.addShortLink("hop", "https://b23.tv/Xy9kQ2s");
  site.addShortLink("elsewhere", "https://space.bilibili.com/12345");
  // The share text has a title before the link. The av link has no p, so it selects the first
  // part, cid 1001.
  const struct {
    const char* text;
    std::int64_t cid;
  } cases[] = {
      {"【三集连播：第一集到第三集-哔哩哔哩】 https://b23.tv/Xy9kQ2s", 1003},
      {"https://b23.tv/hop", 1003},
      {"https://m.bilibili.com/video/av455017605", 1001},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto result = resolve(c.text);
    ASSERT_TRUE(result.ok()) << result.message();
    EXPECT_EQ(result.value.page.cid, c.cid);
  }
  // A short link that leads off to a space page, or one the site does not know, is a bad link.
  EXPECT_EQ(resolve("https://b23.tv/elsewhere").error, BiliError::kBadLink);
  EXPECT_EQ(resolve("https://b23.tv/unknown").error, BiliError::kBadLink);
}

TEST_F(BiliClientTest, KeysAreFetchedOnceAndRefreshedOnceWhenRefused) {
  const std::string link = std::string("https://www.bilibili.com/video/") + kBvid;
  ASSERT_TRUE(resolve(link).ok());
  ASSERT_TRUE(resolve(link).ok());
  // Two resolves with separate clients made one nav request, so keys are reused through the cache.
  EXPECT_EQ(site.navRequests(), 1);
  EXPECT_EQ(site.refusedSignatures(), 0);

  // The site rotates its keys; both ways of refusing the old signature lead to new keys.
  for (bool voucher : {false, true}) {
    SCOPED_TRACE(voucher ? "v_voucher" : "-403");
    const int navBefore = site.navRequests();
    const int refusedBefore = site.refusedSignatures();
    // In each round the keys change and the site refuses the old signature in one of its two ways.
    // The client must fetch keys once more and retry, adding one to each count.
    site.setVoucherRefusal(voucher);
    site.setKeys({voucher ? std::string(32, 'a') : std::string(32, 'c'), std::string(32, 'b')});
    const auto result = resolve(link);
    ASSERT_TRUE(result.ok()) << result.message();
    EXPECT_EQ(site.navRequests(), navBefore + 1);
    EXPECT_EQ(site.refusedSignatures(), refusedBefore + 1);
  }
}

TEST_F(BiliClientTest, RefusalWithFreshKeysIsAnErrorAfterOneRetry) {
  // Here playurl answers -403 even with fresh keys. The first nav fills the empty cache and the
  // refusal causes one refresh and one retry, so two nav and two playurl requests are made before
  // kAccessDenied.
  addVideo("BV1AAAAAAAAA", 0, -403);
  const int playurlBefore = site.playurlRequests();
  const int navBefore = site.navRequests();
  const auto result = resolve("https://www.bilibili.com/video/BV1AAAAAAAAA");
  EXPECT_EQ(result.error, BiliError::kAccessDenied);
  EXPECT_EQ(site.playurlRequests() - playurlBefore, 2);
  EXPECT_EQ(site.navRequests() - navBefore, 2);
}

TEST_F(BiliClientTest, EachFailureHasItsOwnError) {
  // -404 and 62012 come from the view interface, while -10403 and 87008 come from playurl; each
  // maps to its own BiliError.
  addVideo("BV1DeLeTeD01", -404, 0);
  addVideo("BV1PrivaTe01", 62012, 0);
  addVideo("BV1ReGioN001", 0, -10403);
  addVideo("BV1PaiD00001", 0, 87008);
  const struct {
    const char* link;
    BiliError error;
  } cases[] = {
      {"https://www.bilibili.com/video/BV1DeLeTeD01", BiliError::kUnavailable},
      {"https://www.bilibili.com/video/BV1PrivaTe01", BiliError::kUnavailable},
      {"https://www.bilibili.com/video/BV1NoSuCh001", BiliError::kUnavailable},
      {"https://www.bilibili.com/video/BV1ReGioN001", BiliError::kRegionLocked},
      {"https://www.bilibili.com/video/BV1PaiD00001", BiliError::kPaidContent},
      {"https://www.bilibili.com/bangumi/play/ep331344", BiliError::kPaidContent},
      {"https://www.bilibili.com/read/cv123", BiliError::kBadLink},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    const auto result = resolve(c.link, kCookie);
    EXPECT_EQ(result.error, c.error);
    // The message is built from the error and the site's code alone.
    EXPECT_EQ(result.message(), BiliErrorMessage(c.error, result.apiCode));
  }
}

TEST_F(BiliClientTest, RiskControlAndNetworkFailuresAreNamed) {
  const std::string link = std::string("https://www.bilibili.com/video/") + kBvid;
  // Both codes count as risk control, and the message names the code.
  for (int code : {-412, -352}) {
    site.setRiskControl(code);
    const auto result = resolve(link, kCookie);
    EXPECT_EQ(result.error, BiliError::kRiskControl);
    EXPECT_NE(result.message().find(std::to_string(code)), std::string::npos) << result.message();
  }
  site.setRiskControl(0);

  BiliSites closed = site.sites();
  {
    // The inner site is destroyed when the block ends, so its origin has nothing behind it and the
    // request fails as kNetwork.
    FakeBilibiliSite gone;
    closed.api = gone.origin();
  }
  const auto result = ResolveBiliLink(BiliClient(closed, kCookie), link);
  EXPECT_EQ(result.error, BiliError::kNetwork);
}

TEST_F(BiliClientTest, CookieGoesToEveryInterfaceRequestButNeverIntoMessages) {
  const std::string link = std::string("https://www.bilibili.com/video/") + kBvid;
  ASSERT_TRUE(resolve(link, kCookie).ok());
  site.setRiskControl(-412);
  const auto refused = resolve(link, kCookie);
  const std::vector<std::string> cookies = site.apiCookies();
  // The two resolves, the second one refused, made at least three interface requests, each
  // carrying the cookie unchanged.
  ASSERT_GE(cookies.size(), 3u);
  for (const std::string& cookie : cookies) EXPECT_EQ(cookie, kCookie);
  // Both the cookie's name and part of its value are looked for, so neither piece is quoted.
  EXPECT_EQ(refused.message().find("SESSDATA"), std::string::npos);
  EXPECT_EQ(refused.message().find("77c0ffee"), std::string::npos);
}

TEST_F(BiliClientTest, PlayableMp4IsTheWholeFileOfTheHtml5Answer) {
  // Asks for the whole-file form of one part by bvid and cid.
  const auto mp4 = client().playableMp4(kBvid, 1001);
  ASSERT_TRUE(mp4.ok()) << mp4.message();
  EXPECT_EQ(FileName(mp4.value.url), "/1001/whole.mp4");

  FakeBiliVideo old;
  old.bvid = "BV1oLdDurL01";
  old.aid = 2;
  old.title = "老视频";
  old.parts = {{3001, "P1"}};
  // A video the fake site serves only as one whole file; resolving it must choose that file.
  old.wholeFile = true;
  site.addVideo(old);
  const auto result = resolve("https://www.bilibili.com/video/BV1oLdDurL01");
  ASSERT_TRUE(result.ok()) << result.message();
  EXPECT_TRUE(result.value.choice.wholeFile);
  EXPECT_EQ(FileName(result.value.choice.video.url), "/3001/whole.mp4");
}

// Downloads the chosen streams through the download engine with the Bilibili header
// lines and merges them into one file that holds picture and sound of the full length.
TEST_F(BiliClientTest, ChosenStreamsDownloadWithTheHeadersAndMergeIntoOneFile) {
  const auto result = resolve(std::string("https://www.bilibili.com/video/") + kBvid);
  ASSERT_TRUE(result.ok()) << result.message();
  const test::TempDir folder;
  DownloadEngine engine;
  std::mutex mutex;
  std::map<std::string, DownloadResult> results;
  // Only the download with BiliHeaderLines is expected to succeed; the plain one serves as the
  // control that the media host refuses with 403.
  const auto download = [&](const std::string& url, const std::string& name, bool headers) {
    DownloadJob job;
    job.url = url;
    job.path = folder.file(name);
    job.kind = "视频";
    if (headers) job.headerLines = BiliHeaderLines();
    // Completion callbacks write into the shared map, so each write holds the mutex.
    engine.add(job, {nullptr, [&](const DownloadJob& done, const DownloadResult& end) {
                       std::lock_guard lock(mutex);
                       results[done.path] = end;
                     }});
  };
  download(result.value.choice.video.url, "plain.m4s", false);
  download(result.value.choice.video.url, "v.m4s", true);
  download(result.value.choice.audio.url, "a.m4s", true);
  // Bounded wait, so a stuck download fails the test instead of hanging it.
  ASSERT_TRUE(engine.waitIdle(std::chrono::seconds(30)));
  EXPECT_FALSE(results[folder.file("plain.m4s")].succeeded());
  EXPECT_EQ(results[folder.file("plain.m4s")].status, 403);
  EXPECT_GE(site.refusedMedia(), 1);
  // The media host serves ranges, which resumed downloads ask for.
  WebRequestOptions range;
  // The header lines are joined with CRLF, and the range 100-199 is inclusive: 100 bytes, answered
  // with 206 and equal to bytes 100 to 199 of the sample audio.
  for (const std::string& line : BiliHeaderLines()) range.extraHeaders += line + "\r\n";
  range.extraHeaders += "Range: bytes=100-199";
  const WebResponse part = WebRequest(result.value.choice.audio.url, range);
  EXPECT_EQ(part.status, 206);
  EXPECT_EQ(part.body, test::FileBytes(test::BiliSampleStreams().audioPath).substr(100, 100));
  ASSERT_TRUE(results[folder.file("v.m4s")].succeeded()) << results[folder.file("v.m4s")].error;
  ASSERT_TRUE(results[folder.file("a.m4s")].succeeded()) << results[folder.file("a.m4s")].error;

  // MergeStreams needs a merge module, and this uses the one built for the tests.
  test::UseBuiltMergeModule();
  const MergeOutcome merged =
      MergeStreams(folder.file("v.m4s"), folder.file("a.m4s"), folder.file("out.mp4"));
  ASSERT_TRUE(merged.ok) << merged.error;
  const test::MediaFacts facts = test::ProbeMedia(folder.file("out.mp4"));
  EXPECT_EQ(facts.videoStreams, 1);
  EXPECT_EQ(facts.audioStreams, 1);
  // The merged length must be within 0.15 seconds of the sample's length, which shows both streams
  // were joined in full.
  EXPECT_NEAR(facts.seconds, test::kSampleSeconds, 0.15);
}

}  // namespace
}  // namespace shiliu
