// Several links pasted at once: each parsed on the route of its site, one after another,
// every result remembered and saved, lists named instead of opened, and one message at
// the end; "停止队列" lets the current link finish and drops the rest.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#include "app/settings_file.h"
#include "support/fake_bilibili_site.h"
#include "support/gui/gui_actions.h"
#include "ui/clipboard.h"
#include "ui/form.h"
#include "ui/framed_window.h"
#include "ui/theme.h"
#include "ui/worker.h"
#include "video/gui/video_controls.h"
#include "video/gui/video_window.h"
#include "video/gui/video_window_fixture.h"

namespace shiliu::test {
namespace {

using namespace video_controls;

constexpr char kStopCaption[] = "停止队列";

struct QueuedVideo {
  const char* bvid;
  const char* title;
};
constexpr QueuedVideo kVideos[] = {
    {"BV1Qa4y1K7aA", "海边的日落"}, {"BV1Qb4y1K7bB", "山间晨雾"}, {"BV1Qc4y1K7cC", "城市夜景"}};
constexpr char kGone[] = "https://www.bilibili.com/video/BV1gone00000";

std::string VideoPage(const QueuedVideo& video) {
  return std::string("https://www.bilibili.com/video/") + video.bvid;
}

// Bilibili videos on a fake Bilibili (no parsing service), a Douyin collection behind the
// fake share host, the 抖音 route checked; "视频" and "封面" saved, no playback.
class VideoQueueTest : public VideoWindowTest {
 protected:
  void SetUp() override {
    VideoWindowTest::SetUp();
    SettingsFile::Write(kVideoSection, "B站接口", "");
    SettingsFile::Write(kVideoSection, "B站站点", m_bili.origin());
    SettingsFile::Write(kVideoSection, "B站短链", m_bili.origin() + "/b23");
    SettingsFile::WriteFlag("视频", true);
    SettingsFile::WriteFlag("封面", true);
    SettingsFile::WriteFlag("自动播放", false);
    std::int64_t cid = 3101;
    for (const QueuedVideo& video : kVideos) {
      m_bili.addVideo(
          {.bvid = video.bvid, .title = video.title, .parts = {{.cid = cid++, .title = "P1"}}});
    }
    m_sites.setShareAnswer(
        "<a href=\"https://www.douyin.com/collection/6942073511762462728\">Found</a>.\n\n");
  }

  // Three videos, one that is gone, one collection, as a user might paste them.
  std::string fiveLinks() const {
    return VideoPage(kVideos[0]) + "\r\n【山间晨雾-哔哩哔哩】 " + VideoPage(kVideos[1]) + "\r\n" +
           kGone + "\r\n看看这个合集 " + collectionLink() + " 复制此链接\r\n" +
           VideoPage(kVideos[2]) + "\r\n";
  }
  std::string collectionLink() const { return m_sites.shareLink("mix"); }

  void startQueue(const std::string& text) {
    ui::SetClipboardText(text);
    ASSERT_TRUE(ClickButton(form(), kParseButton));
  }

  // Waits until the queue has ended and every download with it.
  void waitForQueueEnd() {
    ASSERT_TRUE(WaitUntil(
        [this] {
          return ui::RunningWorkers() == 0 && form().timerPeriod(kParseTimer) == 0 &&
                 form().isEnabled(kParseButton) && form().text(kParseButton) == kParseCaption;
        },
        std::chrono::seconds(60)));
    settle();
  }

  // The saved files whose name holds the title.
  std::vector<std::string> filesOf(const std::string& title) const {
    std::vector<std::string> files = downloadedFiles();
    std::erase_if(files, [&](const std::string& name) { return name.find(title) == name.npos; });
    return files;
  }

  FakeBilibiliSite m_bili;
};

TEST_F(VideoQueueTest, EachLinkIsParsedOnItsSitesRouteAndCountedInOneMessage) {
  openWindow();
  ASSERT_TRUE(form().isChecked(kDouyinRouteRadio));
  form().setTimerPeriod("时钟_实时", 0);
  startQueue(fiveLinks());
  EXPECT_EQ(form().text(kLandscapeDetail), "第 1 / 5 个");
  EXPECT_EQ(form().text(kParseButton), kStopCaption);
  EXPECT_TRUE(form().isEnabled(kParseButton));
  EXPECT_EQ(form().text(kLinkLabel), VideoPage(kVideos[0]));
  waitForQueueEnd();

  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, "温暖提醒");
  EXPECT_EQ(boxes()[0].text,
            "队列完成：成功 3 个，失败 1 个，未打开 1 个\r\n"
            "失败：" +
                std::string(kGone) +
                " 视频不存在、已删除或未公开\r\n"
                "未打开：合集 " +
                collectionLink());
  // Newest on top, numbered on from the bottom.
  ASSERT_EQ(form().rowCount(kHistoryList), 3);
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(form().cellText(kHistoryList, row, 0), std::to_string(3 - row));
    EXPECT_EQ(form().cellText(kHistoryList, row, 1), kVideos[2 - row].title);
  }
  for (const QueuedVideo& video : kVideos) {
    SCOPED_TRACE(video.title);
    const std::vector<std::string> files = filesOf(video.title);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_TRUE(files[0].ends_with(".jpg"));
    EXPECT_TRUE(files[1].ends_with(".mp4"));
  }
  EXPECT_EQ(downloadedFiles().size(), 6u);
  // The collection was only named: no page asked for, nothing handed over or opened.
  EXPECT_TRUE(m_sites.douyinRequests().empty());
  EXPECT_NE(window().state().parseState(), VideoState::kCollectionLink);
  FireTimer(form(), "时钟_实时");
  EXPECT_TRUE(m_navigator.opened.empty());
  EXPECT_TRUE(m_navigator.visited.empty());
  EXPECT_FALSE(form().isVisible(kLoadingPicture));
}

TEST_F(VideoQueueTest, StoppingLetsTheCurrentLinkFinishAndDropsTheRest) {
  openWindow();
  startQueue(fiveLinks());
  ASSERT_TRUE(ClickButton(form(), kParseButton));
  EXPECT_EQ(form().text(kParseButton), "正在 解 析 中");
  EXPECT_FALSE(form().isEnabled(kParseButton));
  waitForQueueEnd();

  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "队列已停止：成功 1 个，失败 0 个，未解析 4 个");
  ASSERT_EQ(form().rowCount(kHistoryList), 1);
  EXPECT_EQ(form().cellText(kHistoryList, 0, 1), kVideos[0].title);
  EXPECT_EQ(filesOf(kVideos[0].title).size(), 2u);
  EXPECT_EQ(downloadedFiles().size(), 2u);
  EXPECT_TRUE(m_sites.shareRequests().empty());

  // The next click parses its text again, as a new queue.
  startQueue(VideoPage(kVideos[1]) + " " + VideoPage(kVideos[2]));
  waitForQueueEnd();
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[1].text, "队列完成：成功 2 个，失败 0 个");
  EXPECT_EQ(form().rowCount(kHistoryList), 3);
}

// Not a check: the window in the middle of a queue, for the README. Run by
// scripts/video_window_screenshot under Xvfb, which names the PNG in SHILIU_SCREENSHOT.
TEST_F(VideoQueueTest, DISABLED_QueueWindow) {
  const char* output = std::getenv("SHILIU_SCREENSHOT");
  ASSERT_NE(output, nullptr) << "SHILIU_SCREENSHOT names the PNG to write";
  ui::theme::Apply(*qApp);
  openWindow();
  startQueue(fiveLinks());
  ASSERT_TRUE(WaitUntil([this] { return form().text(kLandscapeDetail) == "第 2 / 5 个"; },
                        std::chrono::seconds(30)));
  ASSERT_EQ(form().text(kParseButton), kStopCaption);
  ASSERT_TRUE(form().window()->grab().save(QString::fromLocal8Bit(output), "PNG"));
  waitForQueueEnd();
}

}  // namespace
}  // namespace shiliu::test
