// The parse button of the collection window: intake, the run's labels and rows, its
// messages, and the hand-over of a collection link from the video window.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <iostream>

#include "collection/gui/collection_controls.h"
#include "collection/gui/collection_window.h"
#include "collection/gui/collection_window_fixture.h"
#include "support/gui/gui_actions.h"
#include "ui/clipboard.h"
#include "ui/form.h"
#include "ui/message_box.h"
#include "ui/worker.h"
#include "video/gui/video_window.h"
#include "video/video_state.h"

namespace shiliu {
namespace {

using namespace collection_controls;
using test::WaitUntil;

class CollectionParseTest : public test::CollectionWindowTest {
 protected:
  void expectIdle(ui::Form& form) {
    EXPECT_EQ(form.text(kParseButton), kParseCaption);
    EXPECT_TRUE(form.isEnabled(kParseButton));
    EXPECT_FALSE(form.isVisible(kLoadingPicture));
  }
};

TEST_F(CollectionParseTest, FourteenEpisodesAreListedNewestOnTop) {
  m_site.setEpisodes(14);
  openWindow();
  form().setText(kTitleLabel, "earlier episode");
  parse("看看这个合集 " + m_site.collectionLink() + " 复制此链接");

  EXPECT_EQ(form().text(kLinkLabel), m_site.collectionLink());
  EXPECT_EQ(form().text(kTitleLabel), "");
  EXPECT_EQ(form().text(kEpisodesLabel), "更新至第 14 集");
  EXPECT_EQ(form().text(kCollectionTitleLabel), "我的合集");
  EXPECT_EQ(form().text(kAuthorLabel), "作者");
  EXPECT_TRUE(form().hasPicture(kCollectionCover));

  const std::vector<EpisodeRow> listed = rows(form());
  ASSERT_EQ(listed.size(), 14u);
  for (int row = 0; row < 14; ++row) {
    const int n = 14 - row;
    SCOPED_TRACE(n);
    const std::string media = m_site.origin() + "/media/" + std::to_string(n);
    EXPECT_EQ(listed[row], (EpisodeRow{std::to_string(n), test::EpisodeTitle(n), media + ".jpg",
                                       media + ".mp4", media + ".mp3", n % 3 == 0 ? "1" : "0"}));
  }
  EXPECT_EQ(statuses(form()), std::vector<std::string>(14, kStandbyStatus));

  expectIdle(form());
  EXPECT_EQ(form().text(kLandscapeDetail), "全部解析完成！可能有部分无法解析！");
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "全部解析完成！可能有部分<不名原因>无法解析！");
  EXPECT_EQ(boxes()[0].title, kNoticeTitle);
}

TEST_F(CollectionParseTest, RunEndsIdleWithItsMessage) {
  const struct {
    const char* what;
    bool blocked;
    bool videoLink;
    std::string message;
    std::string detail;
    size_t rows;
  } cases[] = {
      {"small collection", false, false, "恭喜！全部解析完成！", "", 5},
      {"single video link", false, true, "您输入的是 非合集 分享网址！", "", 0},
      {"blocked page", true, false,
       "解析失败！\r\n稍后重试，多次无效后，请换个再试！\r\n也可能是 COOKIE 失效，请更换；或 "
       "规则已失效请联系作者",
       "解析失败！\r\n稍后重试，多次无效后，请换个再试！\r\n也可能是 COOKIE 失效，请更换；或 "
       "规则已失效请联系作者",
       0},
  };
  m_site.setEpisodes(5);
  openWindow();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_site.setBlocked(c.blocked);
    form().setText(kLandscapeDetail, "");
    const size_t before = boxes().size();
    parse(c.videoLink ? m_site.videoLink() : m_site.collectionLink());
    expectIdle(form());
    EXPECT_EQ(form().rowCount(kEpisodeList), static_cast<int>(c.rows));
    EXPECT_EQ(form().text(kLandscapeDetail), c.detail);
    ASSERT_EQ(boxes().size(), before + 1);
    EXPECT_EQ(boxes().back().text, c.message);
    EXPECT_TRUE(boxes().back().owned);
  }
}

// Links of other platforms are refused at once (Bilibili's are listed by part); the list
// is emptied all the same, while clipboard text without any address changes nothing.
TEST_F(CollectionParseTest, IntakeRefusesWhatItCannotParse) {
  const std::string bilibili =
      "我没有写 , 心情很累 , 主要是穷... 没找到工作\r\n已提供了解析地址及json参数 , 你自己写就好.";
  const std::string other = "暂不支持 别的平台 合集";
  const struct {
    const char* clipboard;
    std::vector<std::string> messages;
    bool emptied;
  } cases[] = {
      {"no address here", {"请输入正确的视频分享网址"}, false},
      {"https://www.huya.tv/abc", {bilibili, other}, true},
      {"https://v.kuaishou.com/abc", {other}, true},
      {"https://v.DOUYIN.com/abc/", {other}, true},
  };
  m_site.setEpisodes(3);
  openWindow();
  size_t collectionParses = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clipboard);
    parse(m_site.collectionLink());
    ++collectionParses;
    ASSERT_EQ(form().rowCount(kEpisodeList), 3);
    const size_t before = boxes().size();
    parse(c.clipboard);
    const std::vector<std::string> texts = boxTexts();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + before, texts.end()), c.messages);
    EXPECT_EQ(form().rowCount(kEpisodeList), c.emptied ? 0 : 3);
    expectIdle(form());
    // The collection page and the page of episode 1 per collection run, nothing else.
    EXPECT_EQ(m_site.pageRequests().size(), 2 * collectionParses);
  }
  EXPECT_EQ(boxes()[1].flags, ui::kMessageError);
  EXPECT_EQ(boxes()[1].title, "");
  EXPECT_EQ(boxes()[3].flags, ui::kMessageInformation);
  EXPECT_EQ(boxes()[3].title, kNoticeTitle);
}

// A run of 200 episodes (34 episode pages) ends quickly, and the UI thread, running its
// own event loop as in the program, keeps turning while the rows arrive.
TEST_F(CollectionParseTest, LargeCollectionParsesWhileTheWindowStaysResponsive) {
  m_site.setEpisodes(200);
  openWindow();
  ui::SetClipboardText(m_site.collectionLink());
  QEventLoop loop;
  QElapsedTimer run;
  QElapsedTimer sinceTick;
  qint64 longestGap = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    longestGap = std::max(longestGap, sinceTick.restart());
    if (form().isEnabled(kParseButton) || run.elapsed() > 30000) loop.quit();
  });
  ticker.start(5);
  sinceTick.start();
  run.start();
  test::ClickButton(form(), kParseButton);
  loop.exec();
  const qint64 elapsed = run.elapsed();
  ticker.stop();
  settle();

  EXPECT_EQ(m_site.pageRequests().size(), 35u);  // the collection's page and 34 episode pages
  ASSERT_EQ(form().rowCount(kEpisodeList), 200);
  EXPECT_EQ(form().cellText(kEpisodeList, 0, kNumberColumn), "200");
  EXPECT_EQ(form().cellText(kEpisodeList, 199, kNumberColumn), "1");
  RecordProperty("parse_ms", static_cast<int>(elapsed));
  RecordProperty("longest_ui_gap_ms", static_cast<int>(longestGap));
  std::cout << "200 episodes parsed in " << elapsed << " ms; longest UI-thread gap " << longestGap
            << " ms\n";
  EXPECT_LT(elapsed, 10000);
  EXPECT_LT(longestGap, 500);
}

// A single-video parse that meets a collection link leaves ParseState at 3; the video
// window's clock then opens this window and presses its parse button. Both the older
// share link and today's, which redirects to "/collection/<id>", go this way.
TEST_F(CollectionParseTest, VideoWindowHandsACollectionLinkOver) {
  m_site.setEpisodes(9);
  const std::string links[] = {
      m_site.collectionLink(),
      m_site.shareLinkTo("https://www.douyin.com/collection/" + m_site.collection().id +
                         "?previous_page=app_code_link"),
  };
  VideoWindow video(m_navigator);
  video.showFirst();
  settle();
  video.form().setChecked("单选框_本地1", true);
  for (const std::string& link : links) {
    SCOPED_TRACE(link);
    ui::SetClipboardText(link);
    test::ClickButton(video.form(), "超级按钮_解析");
    ASSERT_TRUE(WaitUntil([&] { return video.state().parseState() == VideoState::kCollectionLink; },
                          std::chrono::seconds(10)));
    settle();

    test::FireTimer(video.form(), "时钟_实时");
    ui::Form* collection = m_navigator.loadedForm(ui::WindowKind::Collection);
    ASSERT_NE(collection, nullptr);
    settle();
    EXPECT_EQ(video.state().parseState(), VideoState::kIdle);
    EXPECT_EQ(collection->text(kLinkLabel), link);
    const std::vector<EpisodeRow> listed = rows(*collection);
    ASSERT_EQ(listed.size(), 9u);
    EXPECT_EQ(listed.front().title, "第九集");
    EXPECT_EQ(listed.back().title, "第一集");
    settle();
  }
}

// Today's collection link is parsed like the older one; links the reader understands as
// something else keep the not-a-collection message, naming a page no window parses.
TEST_F(CollectionParseTest, LinksOfEveryKindGetTheirAnswer) {
  m_site.setEpisodes(4);
  const std::string notCollection = "您输入的是 非合集 分享网址！";
  const struct {
    std::string target;
    std::string message;
    int rows;
  } cases[] = {
      {"https://www.douyin.com/collection/" + m_site.collection().id +
           "?previous_page=app_code_link",
       "恭喜！全部解析完成！", 4},
      {"https://www.iesdouyin.com/share/note/7424432820954598707/?region=CN&u_code=0",
       notCollection, 0},
      {"https://www.iesdouyin.com/share/user/73838190950?sec_uid=MS4wLjABAAAA_x-Y", notCollection,
       0},
      {"https://www.iesdouyin.com/share/music/7312345000000000001/?u_code=0",
       notCollection + "\r\n\r\n已识别：抖音音乐页\r\n合集窗口只解析 抖音合集 的分享链接。", 0},
  };
  openWindow();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    const size_t before = boxes().size();
    parse(m_site.shareLinkTo(c.target));
    ASSERT_EQ(boxes().size(), before + 1);
    EXPECT_EQ(boxes().back().text, c.message);
    EXPECT_EQ(form().rowCount(kEpisodeList), c.rows);
    expectIdle(form());
  }
}

// A collection that claims two billion episodes but has eight: the run ends after the
// page that brings nothing new and says how many it found.
TEST_F(CollectionParseTest, ClaimedTotalFarBeyondTheEpisodesEndsWithTheCountFound) {
  m_site.setEpisodes(8);
  m_site.collection().totalEpisode = 2000000000;
  openWindow();
  parse(m_site.collectionLink());
  const std::string text =
      "合集标称 2000000000 集，实际找到 8 集。\r\n后面的页没有新的剧集，已停止请求。";
  EXPECT_EQ(form().text(kEpisodesLabel), "更新至第 2000000000 集");
  EXPECT_EQ(form().rowCount(kEpisodeList), 8);
  EXPECT_EQ(form().text(kLandscapeDetail), text);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, text);
  EXPECT_EQ(m_site.pageRequests().size(), 4u);
  expectIdle(form());
}

}  // namespace
}  // namespace shiliu
