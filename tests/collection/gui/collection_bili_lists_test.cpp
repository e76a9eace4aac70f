// Bilibili lists in the collection window: an uploader's space, a favourites folder and a
// bangumi season are listed one row per video or episode, downloaded and checked against
// what the fake site served.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "app/paths.h"
#include "app/settings_file.h"
#include "collection/gui/collection_controls.h"
#include "collection/gui/collection_window.h"
#include "collection/gui/collection_window_fixture.h"
#include "support/fake_bilibili_site.h"
#include "support/gui/gui_actions.h"
#include "support/media_probe.h"
#include "support/sample_streams.h"
#include "ui/form.h"
#include "ui/framed_window.h"
#include "ui/message_box.h"
#include "ui/theme.h"

namespace shiliu::test {
namespace {

using namespace collection_controls;

constexpr char kComplete[] = "恭喜！全部解析完成！";

// `count` videos of one part, titled "<prefix> <n>".
std::vector<FakeBiliVideo> Videos(const std::string& prefix, int count, int firstCid) {
  std::vector<FakeBiliVideo> videos;
  for (int i = 1; i <= count; ++i) {
    char bvid[16];
    std::snprintf(bvid, sizeof bvid, "BV1up%07d", firstCid + i);
    videos.push_back({.bvid = bvid,
                      .aid = 114375683741000 + firstCid + i,
                      .title = prefix + " " + std::to_string(i),
                      .parts = {{.cid = firstCid + i, .title = ""}}});
  }
  return videos;
}

class CollectionBiliListsTest : public CollectionWindowTest {
 protected:
  void SetUp() override {
    CollectionWindowTest::SetUp();
    SettingsFile::Write(kVideoSection, "B站站点", m_bili.origin());
    openWindow();
  }

  std::string folder(const std::string& name) const { return DownloadRoot() + name + "/"; }

  // Presses a download button and waits for the batch's summary.
  void download(const char* button) {
    m_boxes.answerNext(ui::kAnswerNo);
    ClickButton(form(), button);
    settle();
  }

  // Every listed title from the top.
  std::vector<std::string> titles() {
    std::vector<std::string> titles;
    for (const EpisodeRow& row : rows(form())) titles.push_back(row.title);
    return titles;
  }

  // Checks that `path` is a merged MP4 of the sample streams.
  static void ExpectMergedVideo(const std::string& path) {
    SCOPED_TRACE(path);
    const MediaFacts merged = ProbeMedia(path);
    EXPECT_TRUE(merged.opened);
    EXPECT_EQ(merged.videoStreams, 1);
    EXPECT_EQ(merged.audioStreams, 1);
    EXPECT_NEAR(merged.seconds, kSampleSeconds, 0.2);
  }

  FakeBilibiliSite m_bili;
};

// A space of 65 videos takes three pages; every video is a row standing by, the newest
// first listed at the bottom, as the episodes of a collection.
TEST_F(CollectionBiliListsTest, SpaceListsEveryVideoAndDownloadsThem) {
  m_bili.addSpace("946974", {.owner = "山间小路", .videos = Videos("山路", 65, 1000)});
  parse("https://space.bilibili.com/946974/video");

  ASSERT_EQ(form().rowCount(kEpisodeList), 65);
  EXPECT_EQ(m_bili.listPageTimes().size(), 3u);
  EXPECT_EQ(rows(form()).front(),
            (EpisodeRow{"65", "山路 65", m_bili.origin() + "/media/cover.jpg",
                        "https://www.bilibili.com/video/BV1up0001065?p=1", "", "1"}));
  EXPECT_EQ(rows(form()).back().title, "山路 1");
  EXPECT_EQ(statuses(form()), std::vector<std::string>(65, "待命"));
  EXPECT_EQ(form().text(kCollectionTitleLabel), "山间小路的投稿");
  EXPECT_EQ(form().text(kAuthorLabel), "山间小路");
  EXPECT_EQ(form().text(kEpisodesLabel), "更新至第 65 集");
  EXPECT_EQ(boxTexts(), std::vector<std::string>{kComplete});
  EXPECT_EQ(m_bili.playurlRequests(), 0);  // streams wait for the download

  // One video of each page.
  mark(form(), {"1", "31", "65"});
  download(kDownloadVideoButton);
  const std::vector<std::string> names = {"1_山路1.mp4", "31_山路31.mp4", "65_山路65.mp4"};
  EXPECT_EQ(files(folder("山间小路的投稿")), names);
  for (const std::string& name : names) ExpectMergedVideo(folder("山间小路的投稿") + name);
  EXPECT_EQ(boxTexts().back(), "成功 : 3  个\r\n失败 : 0  个\r\n\r\n是否 打开 所在目录?");
  EXPECT_EQ(m_bili.refusedMedia(), 0);
}

// A dead favourite is listed as 已失效 and skipped by downloads; the others save their
// video, cover and sound.
TEST_F(CollectionBiliListsTest, FavouritesSkipTheDeadItem) {
  std::vector<FakeBiliVideo> videos = Videos("收藏", 3, 2000);
  videos[1].viewCode = 62002;
  m_bili.addFavourites("1052622027", {.owner = "收藏家", .title = "学习资料", .videos = videos});
  parse("https://space.bilibili.com/686127/favlist?fid=1052622027&ftype=create");

  EXPECT_EQ(titles(), (std::vector<std::string>{"收藏 3", "已失效视频", "收藏 1"}));
  EXPECT_EQ(statuses(form()), (std::vector<std::string>{"待命", "已失效", "待命"}));
  EXPECT_EQ(form().text(kCollectionTitleLabel), "学习资料");
  EXPECT_EQ(form().text(kEpisodesLabel), "更新至第 3 集");

  ClickButton(form(), kSelectAllButton);
  download(kDownloadAllButton);
  EXPECT_EQ(files(folder("学习资料")),
            (std::vector<std::string>{"1_收藏1.jpg", "1_收藏1.m4a", "1_收藏1.mp4", "3_收藏3.jpg",
                                      "3_收藏3.m4a", "3_收藏3.mp4"}));
  ExpectMergedVideo(folder("学习资料") + "3_收藏3.mp4");
  const MediaFacts sound = ProbeMedia(folder("学习资料") + "1_收藏1.m4a");
  EXPECT_EQ(sound.videoStreams, 0);
  EXPECT_EQ(sound.audioStreams, 1);
  EXPECT_EQ(statuses(form()), (std::vector<std::string>{"已下载", "已失效", "已下载"}));
  EXPECT_EQ(boxTexts().back(), "成功 : 6  个\r\n失败 : 0  个\r\n\r\n是否 打开 所在目录?");
}

// A members-only episode ends as a failed row saying so, without a file; a region-locked
// one says 地区限制; the free episode is saved whole.
TEST_F(CollectionBiliListsTest, BangumiMembersOnlyEpisodeFailsSayingSo) {
  m_bili.addBangumi(25739, 22089, "山海小镇",
                    {{.id = 250460, .cid = 901, .title = "1", .longTitle = "来到小镇"},
                     {.id = 250461,
                      .cid = 902,
                      .title = "2",
                      .longTitle = "集市",
                      .badge = "会员",
                      .playCode = -10403,
                      .playMessage = "大会员专享限制"},
                     {.id = 250462,
                      .cid = 903,
                      .title = "3",
                      .longTitle = "远方",
                      .playCode = -10403,
                      .playMessage = "抱歉您所在地区不可观看！"}});
  parse("https://www.bilibili.com/bangumi/play/ep250461");

  EXPECT_EQ(titles(), (std::vector<std::string>{"第3话 远方", "第2话 集市", "第1话 来到小镇"}));
  EXPECT_EQ(statuses(form()), (std::vector<std::string>{"待命", "会员", "待命"}));
  EXPECT_EQ(form().text(kCollectionTitleLabel), "山海小镇");
  EXPECT_EQ(boxTexts(), std::vector<std::string>{kComplete});

  ClickButton(form(), kSelectAllButton);
  download(kDownloadVideoButton);
  EXPECT_EQ(files(folder("山海小镇")), std::vector<std::string>{"1_第1话来到小镇.mp4"});
  ExpectMergedVideo(folder("山海小镇") + "1_第1话来到小镇.mp4");
  EXPECT_EQ(statuses(form()), (std::vector<std::string>{"地区限制", "会员专享", "已下载"}));
  EXPECT_EQ(boxTexts().back(), "成功 : 1  个\r\n失败 : 2  个\r\n\r\n是否 打开 所在目录?");
}

// With 弹幕 and 字幕 checked, a bangumi episode gets its danmaku (ASS and the served XML)
// and its subtitles beside its video, asked for by the cid and bvid its season names.
TEST_F(CollectionBiliListsTest, BangumiEpisodeSavesItsDanmakuAndSubtitles) {
  SettingsFile::Write(kVideoSection, "弹幕", "真");
  SettingsFile::Write(kVideoSection, "字幕", "真");
  SettingsFile::Write(kVideoSection, "哔哩CK", "SESSDATA=5b1d9e3a%2C1767225600%2Cc4e2a*b1");
  m_bili.addVideo(
      {.bvid = "BV1sh4y1X7eP",
       .aid = 32836190,
       .title = "山海小镇：第1话 来到小镇",
       .parts = {{.cid = 921,
                  .title = "正片",
                  .danmakuXml =
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><i><chatserver>chat.bilibili.com"
                      "</chatserver><chatid>921</chatid><mission>0</mission><maxlimit>3000"
                      "</maxlimit><state>0</state><real_name>0</real_name><source>k-v</source>"
                      "<d p=\"1.20000,1,25,16777215,1718100000,0,5d1c0e2f,35191000000000001,10\">"
                      "小镇来了</d></i>",
                  .subtitles = {{"zh-Hans", "中文（简体）", {{0.5, 2.0, "欢迎来到小镇"}}}}}}});
  m_bili.addBangumi(25740, 22090, "山海小镇",
                    {{.id = 250470,
                      .cid = 921,
                      .title = "1",
                      .longTitle = "来到小镇",
                      .bvid = "BV1sh4y1X7eP",
                      .aid = 32836190}});
  ui::Form& fresh = openWindow().form();
  parse(fresh, "https://www.bilibili.com/bangumi/play/ss25740");
  ClickButton(fresh, kSelectAllButton);
  m_boxes.answerNext(ui::kAnswerNo);
  ClickButton(fresh, kDownloadVideoButton);
  settle();

  const std::string base = folder("山海小镇") + "1_第1话来到小镇";
  EXPECT_EQ(files(folder("山海小镇")),
            (std::vector<std::string>{"1_第1话来到小镇.ass", "1_第1话来到小镇.mp4",
                                      "1_第1话来到小镇.xml", "1_第1话来到小镇.zh-Hans.srt"}));
  ExpectMergedVideo(base + ".mp4");
  EXPECT_NE(FileBytes(base + ".xml").find("小镇来了"), std::string::npos);
  EXPECT_NE(FileBytes(base + ".ass").find("小镇来了"), std::string::npos);
  EXPECT_EQ(FileBytes(base + ".zh-Hans.srt"), "1\n00:00:00,500 --> 00:00:02,000\n欢迎来到小镇\n\n");
  EXPECT_EQ(statuses(fresh), std::vector<std::string>{"已下载"});
  EXPECT_EQ(boxTexts().back(), "成功 : 3  个\r\n失败 : 0  个\r\n\r\n是否 打开 所在目录?");
}

// Risk control on the second page stops the listing: the first page's rows stay and the
// message says what happened; a private folder says it is private.
TEST_F(CollectionBiliListsTest, RefusalsMidwayKeepTheRowsAndSayWhy) {
  m_bili.addSpace("946974", {.owner = "山间小路", .videos = Videos("山路", 65, 1000)});
  m_bili.addFavourites("88", {.title = "私藏", .videos = Videos("私藏", 2, 5000), .code = -403});
  m_bili.setRiskControlFromPage(2, -352);
  parse("https://space.bilibili.com/946974");
  EXPECT_EQ(form().rowCount(kEpisodeList), 30);
  EXPECT_EQ(boxTexts().back(), "B站风控拦截，请登录后重试或稍后再试");
  EXPECT_TRUE(form().isEnabled(kParseButton));
  EXPECT_FALSE(form().isVisible(kLoadingPicture));

  m_bili.setRiskControlFromPage(0, 0);
  parse("https://space.bilibili.com/1/favlist?fid=88");
  EXPECT_EQ(form().rowCount(kEpisodeList), 0);
  EXPECT_EQ(boxTexts().back(), "该收藏夹为私密收藏夹，登录收藏夹主人的账号后才能查看");
}

// Not a check: the picture of a listed uploader's space for the README. Run by
// scripts/collection_batch_screenshot under Xvfb, which names the PNG in SHILIU_SCREENSHOT.
TEST_F(CollectionBiliListsTest, DISABLED_SpaceListedScreenshot) {
  const char* output = std::getenv("SHILIU_SCREENSHOT");
  ASSERT_NE(output, nullptr) << "SHILIU_SCREENSHOT names the PNG to write";
  ui::theme::Apply(*qApp);
  std::vector<FakeBiliVideo> videos = Videos("山路 vlog 第", 65, 1000);
  for (FakeBiliVideo& video : videos) video.title += "期";
  m_bili.addSpace("946974", {.owner = "山间小路", .videos = videos});
  parse("https://space.bilibili.com/946974/video");
  WaitUntil([this] { return form().hasPicture(kCollectionCover); });
  ClickRow(form(), kEpisodeList, 0);
  // The box shows its placeholder until the cover has arrived from the fake site.
  WaitUntil([] { return false; }, std::chrono::milliseconds(2500));
  ASSERT_TRUE(form().window()->grab().save(QString::fromLocal8Bit(output), "PNG"));
}

}  // namespace
}  // namespace shiliu::test
