// A Bilibili video of several parts (分P) in the collection window: one row per part,
// listed, downloaded, exported and imported like the episodes of a collection.
#include <gtest/gtest.h>

#include <QApplication>
#include <QUrl>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "app/paths.h"
#include "app/settings_file.h"
#include "collection/gui/collection_controls.h"
#include "collection/gui/collection_window.h"
#include "collection/gui/collection_window_fixture.h"
#include "player/player_control.h"
#include "support/fake_bilibili_site.h"
#include "support/gui/gui_actions.h"
#include "support/media_probe.h"
#include "support/sample_streams.h"
#include "ui/form.h"
#include "ui/framed_window.h"
#include "ui/message_box.h"
#include "ui/theme.h"
#include "video/gui/side_file_boxes.h"

namespace shiliu::test {
namespace {

using namespace collection_controls;

constexpr char kPage[] = "https://www.bilibili.com/video/BV1Px4y1m7Qs";
constexpr char kFolderName[] = "Qt入门教程第一季";

class CollectionPartsTest : public CollectionWindowTest {
 protected:
  void SetUp() override {
    CollectionWindowTest::SetUp();
    SettingsFile::Write(kVideoSection, "B站站点", m_bili.origin());
    SettingsFile::Write(kVideoSection, "B站短链", m_bili.origin() + "/b23");
    m_bili.addVideo(
        {.bvid = "BV1Px4y1m7Qs",
         .aid = 330001,
         .title = "Qt 入门教程 / 第一季",
         .parts = {{.cid = 701,
                    .title = "安装",
                    .width = 1920,
                    .height = 1080,
                    .subtitles = {{"zh-CN", "中文（中国）", {{0.4, 1.9, "先装好 Qt"}}}}},
                   {.cid = 702, .title = "窗口", .width = 1080, .height = 1920},
                   {.cid = 703, .title = "信号", .width = 1080, .height = 1920, .rotate = 1}}});
    m_bili.addVideo(
        {.bvid = "BV1On4y1p7Zz", .title = "单P", .parts = {{.cid = 801, .title = "只有一P"}}});
    openWindow();
  }

  std::string partsFolder() const { return DownloadRoot() + kFolderName + "/"; }

  // Presses a download button and waits for the batch's summary.
  void download(const char* button) {
    m_boxes.answerNext(ui::kAnswerNo);
    ClickButton(form(), button);
    settle();
  }

  FakeBilibiliSite m_bili;
};

TEST_F(CollectionPartsTest, EveryPartIsARowStandingBy) {
  m_bili.addShortLink("Parts3", std::string(kPage) + "?p=2");
  parse("【Qt 入门教程】 https://b23.tv/Parts3");

  const std::string cover = m_bili.origin() + "/media/cover.jpg";
  const std::string page = std::string(kPage) + "?p=";
  const std::vector<EpisodeRow> expected = {{"3", "信号", cover, page + "3", "", "1"},
                                            {"2", "窗口", cover, page + "2", "", "0"},
                                            {"1", "安装", cover, page + "1", "", "1"}};
  EXPECT_EQ(rows(form()), expected);
  EXPECT_EQ(statuses(form()), std::vector<std::string>(3, "待命"));
  EXPECT_EQ(form().text(kCollectionTitleLabel), kFolderName);
  EXPECT_EQ(form().text(kEpisodesLabel), "更新至第 3 集");
  EXPECT_EQ(form().text(kLinkLabel), "https://b23.tv/Parts3");
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"恭喜！全部解析完成！"});
  EXPECT_EQ(m_bili.playurlRequests(), 0);  // streams wait for the download
  // The cover comes from a host that wants the site's headers.
  WaitUntil([this] { return form().hasPicture(kCollectionCover); });
  EXPECT_EQ(m_bili.refusedMedia(), 0);
}

// A video of one part is no collection; a failure on Bilibili says which.
TEST_F(CollectionPartsTest, OnePartOrAFailureGetsItsOneMessage) {
  const struct {
    const char* link;
    int riskCode;
    const char* message;
  } cases[] = {
      {"https://www.bilibili.com/video/BV1On4y1p7Zz", 0, "您输入的是 非合集 分享网址！"},
      {"https://www.bilibili.com/video/BV1gone00000", 0, "视频不存在、已删除或未公开"},
      {kPage, -352, "请求被B站风控拦截（代码 -352），请稍后再试，或设置哔哩CK后重试"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    m_bili.setRiskControl(c.riskCode);
    parse(c.link);
    EXPECT_EQ(boxTexts().back(), c.message);
    EXPECT_EQ(form().rowCount(kEpisodeList), 0);
    EXPECT_TRUE(form().isEnabled(kParseButton));
    EXPECT_FALSE(form().isVisible(kLoadingPicture));
  }
}

// "下载视频" resolves each part and saves its two streams merged into one MP4; no stream
// file stays. A second press finds every file there, without asking the site again.
TEST_F(CollectionPartsTest, VideoButtonSavesEachPartAsOneMergedFile) {
  parse(kPage);
  ClickButton(form(), kSelectAllButton);
  download(kDownloadVideoButton);

  const std::vector<std::string> names = {"1_安装.mp4", "2_窗口.mp4", "3_信号.mp4"};
  EXPECT_EQ(files(partsFolder()), names);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const MediaFacts merged = ProbeMedia(partsFolder() + name);
    EXPECT_TRUE(merged.opened);
    EXPECT_EQ(merged.videoStreams, 1);
    EXPECT_EQ(merged.audioStreams, 1);
    EXPECT_NEAR(merged.seconds, kSampleSeconds, 0.2);
  }
  EXPECT_EQ(statuses(form()), std::vector<std::string>(3, "已下载"));
  EXPECT_EQ(boxTexts().back(), "成功 : 3  个\r\n失败 : 0  个\r\n\r\n是否 打开 所在目录?");
  EXPECT_EQ(m_bili.refusedMedia(), 0);
  EXPECT_EQ(form().text(kDownloadVideoButton), "下载视频");

  // Even with the site refusing, the merged files need no new stream addresses.
  const int resolved = m_bili.playurlRequests();
  m_bili.setRiskControl(-352);
  download(kDownloadVideoButton);
  EXPECT_EQ(files(partsFolder()), names);
  EXPECT_EQ(statuses(form()), std::vector<std::string>(3, "已存在"));
  EXPECT_EQ(m_bili.playurlRequests(), resolved);
}

// The parts' streams are the ones the video window's B站 choosers ask for (720P in AV1,
// the low sample stream); a row whose video was saved tells which when it is clicked.
TEST_F(CollectionPartsTest, PartsTakeTheChosenStreamAndTheirRowsTellIt) {
  SettingsFile::Write(kVideoSection, kBiliQualityKey, "720P");
  SettingsFile::Write(kVideoSection, kBiliCodecKey, "AV1");
  parse(kPage);
  form().setRowChecked(kEpisodeList, 2, true);  // 1_安装, a landscape part
  download(kDownloadVideoButton);

  EXPECT_EQ(files(partsFolder()), std::vector<std::string>{"1_安装.mp4"});
  EXPECT_EQ(ProbeMedia(partsFolder() + "1_安装.mp4").videoHeight, kLowSampleHeight);
  EXPECT_EQ(statuses(form()), (std::vector<std::string>{"待命", "待命", "已下载"}));
  ClickRow(form(), kEpisodeList, 2);
  EXPECT_EQ(form().text(kPortraitDetail),
            "点击 一键解析 可重新解析\r\n\r\n【 视 频 】：下载成功！720P 高清 · AV1");
  ClickRow(form(), kEpisodeList, 1);  // not saved: the hint alone
  EXPECT_EQ(form().text(kLandscapeDetail) + form().text(kPortraitDetail),
            "点击 一键解析 可重新解析");
}

// "下载全部" of one part: the merged video, the cover and the sound as ".m4a"; a part
// whose streams cannot be had fails, and its page address is never saved as a video.
TEST_F(CollectionPartsTest, AllButtonSavesVideoCoverAndSound) {
  parse(kPage);
  mark(form(), {"2"});
  download(kDownloadAllButton);
  EXPECT_EQ(files(partsFolder()),
            (std::vector<std::string>{"2_窗口.jpg", "2_窗口.m4a", "2_窗口.mp4"}));
  const MediaFacts sound = ProbeMedia(partsFolder() + "2_窗口.m4a");
  EXPECT_EQ(sound.videoStreams, 0);
  EXPECT_EQ(sound.audioStreams, 1);
  EXPECT_EQ(statuses(form())[1], "已下载");
  EXPECT_EQ(boxTexts().back(), "成功 : 3  个\r\n失败 : 0  个\r\n\r\n是否 打开 所在目录?");

  m_bili.setRiskControl(-412);
  mark(form(), {"1"});
  download(kDownloadVideoButton);
  EXPECT_EQ(statuses(form())[2], "失败");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(partsFolder() + "1_安装.mp4")));
}

// With "弹幕" and "字幕" checked, a part also gets its danmaku (as ASS and as the served
// XML) and its subtitles beside its video, each counted as an item; the boxes start from
// and write the settings the video window's boxes use.
TEST_F(CollectionPartsTest, CheckedSideFileBoxesSaveDanmakuAndSubtitlesBesideThePart) {
  SettingsFile::Write(kVideoSection, "弹幕", "真");
  SettingsFile::Write(kVideoSection, "哔哩CK", "SESSDATA=7e4a0c1d%2C1767225600%2Cab9f2*c1");
  ui::Form& fresh = openWindow().form();
  EXPECT_TRUE(fresh.isChecked(kDanmakuBox));
  EXPECT_FALSE(fresh.isChecked(kSubtitleBox));
  ClickButton(fresh, kSubtitleBox);
  EXPECT_EQ(SettingsFile::Read(kVideoSection, "字幕"), "真");

  parse(fresh, kPage);
  mark(fresh, {"1"});
  m_boxes.answerNext(ui::kAnswerNo);
  ClickButton(fresh, kDownloadVideoButton);
  settle();
  EXPECT_EQ(files(partsFolder()), (std::vector<std::string>{"1_安装.ass", "1_安装.mp4",
                                                            "1_安装.xml", "1_安装.zh-CN.srt"}));
  EXPECT_EQ(ProbeMedia(partsFolder() + "1_安装.mp4").videoStreams, 1);
  EXPECT_EQ(statuses(fresh)[2], "已下载");
  EXPECT_EQ(boxTexts().back(), "成功 : 3  个\r\n失败 : 0  个\r\n\r\n是否 打开 所在目录?");
}

// An exported part list imports as the same rows, which still download: the data file
// keeps each part's page address.
TEST_F(CollectionPartsTest, ImportedPartsStillDownload) {
  parse(kPage);
  mark(form(), {"3", "1"});
  m_boxes.answerNext(ui::kAnswerNo);
  ClickButton(form(), kExportButton);
  const std::vector<EpisodeRow> exported = {rows(form())[0], rows(form())[2]};

  ui::Form& fresh = openWindow().form();
  m_shell.setChosenFile(partsFolder() + "数据.ini");
  ClickButton(fresh, kImportButton);
  settle();
  EXPECT_EQ(rows(fresh), exported);
  EXPECT_EQ(fresh.text(kLinkLabel), kPage);

  ClickButton(fresh, kSelectAllButton);
  m_boxes.answerNext(ui::kAnswerNo);
  ClickButton(fresh, kDownloadVideoButton);
  settle();
  EXPECT_EQ(statuses(fresh), std::vector<std::string>(2, "已下载"));
  const MediaFacts merged = ProbeMedia(partsFolder() + "3_信号.mp4");
  EXPECT_EQ(merged.videoStreams, 1);
  EXPECT_EQ(merged.audioStreams, 1);
}

// The player cannot send the site's headers: a part plays its saved file, and before it
// is saved a double click says so instead of playing the page address.
TEST_F(CollectionPartsTest, DoubleClickPlaysTheSavedPart) {
  parse(kPage);
  const int second = 1;  // part 2, portrait
  ClickRow(form(), kEpisodeList, second);
  DoubleClickRow(form(), kEpisodeList, second);
  EXPECT_EQ(boxTexts().back(),
            "该分P的视频还没有下载。\r\n请勾选它，点 下载视频，下载完成后再双击播放。");
  EXPECT_FALSE(window().portraitPlayer().isShown());

  mark(form(), {"2"});
  download(kDownloadVideoButton);
  ClickRow(form(), kEpisodeList, second);
  DoubleClickRow(form(), kEpisodeList, second);
  EXPECT_TRUE(window().portraitPlayer().isShown());
  EXPECT_EQ(window().portraitPlayer().url(),
            QUrl::fromLocalFile(QString::fromStdString(partsFolder() + "2_窗口.mp4"))
                .toString()
                .toStdString());
}

// Parts whose streams arrive slowly: the status cells show the percent, the pressed
// button stops the batch without a summary and leaves no merged file of a stopped part,
// and pressing it again saves every part whole.
TEST_F(CollectionPartsTest, StoppedPartsFinishOnTheNextPress) {
  parse(kPage);
  ClickButton(form(), kSelectAllButton);
  m_bili.setMediaPace(4 * 1024);
  const size_t boxesBefore = boxes().size();
  ClickButton(form(), kDownloadVideoButton);
  EXPECT_EQ(form().text(kDownloadVideoButton), "停止下载");
  const std::regex percent("视频 [0-9]{1,3}%");
  EXPECT_TRUE(WaitUntil([&] {
    for (const auto& status : statuses(form()))
      if (std::regex_match(status, percent)) return true;
    return false;
  }));
  ClickButton(form(), kDownloadVideoButton);  // "停止下载"
  settle();
  EXPECT_TRUE(WaitUntil([&] { return form().text(kDownloadVideoButton) == "下载视频"; }));
  EXPECT_EQ(statuses(form()), std::vector<std::string>(3, "已停止"));
  EXPECT_EQ(boxes().size(), boxesBefore);  // a stopped batch asks nothing
  for (const std::string& name : files(partsFolder())) EXPECT_FALSE(name.ends_with("窗口.mp4"));

  m_bili.setMediaPace(0);
  download(kDownloadVideoButton);
  EXPECT_EQ(statuses(form()), std::vector<std::string>(3, "已下载"));
  EXPECT_EQ(files(partsFolder()),
            (std::vector<std::string>{"1_安装.mp4", "2_窗口.mp4", "3_信号.mp4"}));
  EXPECT_EQ(ProbeMedia(partsFolder() + "2_窗口.mp4").audioStreams, 1);
}

// Not a check: the picture of a listed three-part video for the README. Run by
// scripts/collection_batch_screenshot under Xvfb, which names the PNG in SHILIU_SCREENSHOT.
TEST_F(CollectionPartsTest, DISABLED_PartsListedScreenshot) {
  const char* output = std::getenv("SHILIU_SCREENSHOT");
  ASSERT_NE(output, nullptr) << "SHILIU_SCREENSHOT names the PNG to write";
  ui::theme::Apply(*qApp);
  parse(kPage);
  WaitUntil([this] { return form().hasPicture(kCollectionCover); });
  ClickRow(form(), kEpisodeList, 1);  // part 2, portrait: its cover goes in the tall box
  // The box shows its placeholder until the cover has arrived from the fake site.
  WaitUntil([] { return false; }, std::chrono::milliseconds(2500));
  ASSERT_TRUE(form().window()->grab().save(QString::fromLocal8Bit(output), "PNG"));
}

}  // namespace
}  // namespace shiliu::test
