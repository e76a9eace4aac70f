/*
 * These tests cover the files saved beside a video: danmaku, subtitles, and finding which part a
 * link names. Each test runs against a fake site that holds one video with two parts. Only the
 * second part has danmaku and two subtitle languages. A client is built per call, as a guest or
 * with a login cookie, and its files land in a temporary directory. The tests then read those
 * files back or probe them as subtitles.
 */
#include "bilibili/bili_side_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/atomic_file.h"
#include "app/media_kinds.h"
#include "bilibili/wbi_key_cache.h"
#include "support/fake_bilibili_site.h"
#include "support/subtitle_probe.h"
#include "support/temp_dir.h"
#include "support/test_ca.h"

namespace shiliu {
namespace {

using test::FakeBilibiliSite;
using test::FakeBiliVideo;

// Subtitles are served only to a client built with this cookie, and a client without it is treated
// as a guest.
const char kCookie[] = "SESSDATA=8d2f7a1c,1781234567,cd34*e1; bili_jct=5ea1ab1e";
// Of the three comments, the third has mode 7 in its p attribute. The saved .ass is expected to
// leave it out, while the .xml keeps all three byte for byte.
const char kDanmaku[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><i><chatserver>chat.bilibili.com</chatserver>"
    "<chatid>30112</chatid><mission>0</mission><maxlimit>1000</maxlimit><state>0</state>"
    "<real_name>0</real_name><source>k-v</source>\n"
    "<d p=\"0.82100,1,25,16777215,1718001234,0,3b9e7a01,35190245881290753,10\">第一</d>"
    "<d p=\"2.50000,5,36,16711680,1718001240,0,c0ffee11,35190245881290754,9\">顶上红字</d>"
    "<d p=\"3.10000,7,25,16777215,1718001250,2,c0ffee12,35190245881290755,9\">[0,0,\"1-1\"]</d>"
    "</i>";

class BiliSideFilesTest : public ::testing::Test {
 protected:
  // The test CA is set up before any client exists. The shared WBI key cache is cleared so no test
  // reuses keys left by another.
  void SetUp() override {
    test::UseTestCa();
    WbiKeyCache::instance().clear();
    FakeBiliVideo video;
    video.bvid = "BV1sF4y1d7Ab";
    video.aid = 872340011;
    video.title = "带字幕的两集";
    video.parts = {{30111, "上集"}, {30112, "下集"}};
    // Part 30111 gets neither danmaku nor subtitles, so the tests can check what happens when a
    // part has none.
    video.parts[1].danmakuXml = kDanmaku;
    video.parts[1].subtitles = {
        {"zh-CN", "中文（中国）", {{0.5, 2.25, "你好"}, {2.25, 4.0, "再见"}}},
        {"ai-zh", "中文（自动生成）", {{0.0, 1.5, "自动识别的一句"}}}};
    site.addVideo(video);
  }

  // An empty cookie gives a guest client.
  BiliClient client(std::string cookie = {}) const { return BiliClient(site.sites(), cookie); }

  std::string read(const std::string& name) const { return AtomicFile::Read(dir.file(name)).bytes; }

  FakeBilibiliSite site;
  test::TempDir dir;
};

TEST_F(BiliSideFilesTest, DanmakuKeepsTheServedXmlAndShowsItAsAss) {
  const SideFileReport report = SaveDanmaku(client(), 30112, dir.file("带字幕的两集"));
  EXPECT_TRUE(report.saved);
  EXPECT_EQ(report.line, kDanmakuMedia.savedLine);
  EXPECT_EQ(read("带字幕的两集.xml"), kDanmaku);
  const test::SubtitleFacts facts = test::ProbeSubtitles(dir.file("带字幕的两集.ass"));
  EXPECT_EQ(facts.codec, "ass");
  EXPECT_EQ(facts.events, 2) << "the positioned one is left out";
}

TEST_F(BiliSideFilesTest, DanmakuOfAPartTheSiteDoesNotKnowFails) {
  // For a part the site does not know, neither the .xml nor the .ass may be left behind.
  const SideFileReport report = SaveDanmaku(client(), 99999, dir.file("无"));
  EXPECT_FALSE(report.saved);
  EXPECT_EQ(report.line, kDanmakuMedia.failedLine);
  EXPECT_FALSE(std::filesystem::exists(dir.file("无.ass")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("无.xml")));
}

TEST_F(BiliSideFilesTest, EverySubtitleALoggedInUserSeesIsSavedAsSrtByLanguage) {
  // The video is named by its bvid, or by its aid where no bvid is known.
  const std::pair<const char*, BiliPartIds> parts[] = {
      {"by bvid", {.bvid = "BV1sF4y1d7Ab", .cid = 30112}},
      {"by aid", {.bvid = "", .cid = 30112, .aid = 872340011}}};
  for (const auto& [name, part] : parts) {
    SCOPED_TRACE(name);
    // Each language is saved as name.language.srt. The zh-CN file is compared byte for byte,
    // including its comma millisecond separators and trailing blank line.
    const SideFileReport report = SaveSubtitles(client(kCookie), part, dir.file(name));
    EXPECT_TRUE(report.saved);
    EXPECT_EQ(report.line, kSubtitleMedia.savedLine);
    EXPECT_EQ(
        read(std::string(name) + ".zh-CN.srt"),
        "1\n00:00:00,500 --> 00:00:02,250\n你好\n\n2\n00:00:02,250 --> 00:00:04,000\n再见\n\n");
    const test::SubtitleFacts ai = test::ProbeSubtitles(dir.file(std::string(name) + ".ai-zh.srt"));
    EXPECT_EQ(ai.codec, "subrip");
    EXPECT_EQ(ai.events, 1);
  }
}

TEST_F(BiliSideFilesTest, SubtitleLinesForAGuestAndForAPartWithoutSubtitles) {
  // A guest is told it needs to log in, and nothing is saved.
  const SideFileReport guest = SaveSubtitles(client(), {"BV1sF4y1d7Ab", 30112}, dir.file("客"));
  EXPECT_FALSE(guest.saved);
  EXPECT_EQ(guest.line, kSubtitlesNeedLoginLine);

  const SideFileReport none =
      SaveSubtitles(client(kCookie), {"BV1sF4y1d7Ab", 30111}, dir.file("无"));
  EXPECT_TRUE(none.saved) << "no subtitles is no failure";
  EXPECT_EQ(none.line, kNoSubtitlesLine);
  // Nothing at all may be written, not even an empty file.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(BiliSideFilesTest, TheLinkedPartIsThePartTheLinkNames) {
  // The p query of 2 picks the second part, and a link without p gives the first part. An unknown
  // bvid is unavailable.
  const BiliResult<BiliPartIds> second =
      ReadLinkedPart(client(), "https://www.bilibili.com/video/BV1sF4y1d7Ab?p=2");
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(second.value.bvid, "BV1sF4y1d7Ab");
  EXPECT_EQ(second.value.cid, 30112);
  EXPECT_EQ(second.value.aid, 872340011);
  EXPECT_EQ(ReadLinkedPart(client(), "https://www.bilibili.com/video/BV1sF4y1d7Ab").value.cid,
            30111);
  EXPECT_EQ(ReadLinkedPart(client(), "https://www.bilibili.com/video/BV1zz411z7zz").error,
            BiliError::kUnavailable);
}

}  // namespace
}  // namespace shiliu
