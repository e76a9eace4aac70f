// What the 抖音 route does with each kind of link: works are parsed through their page,
// collections and bloggers' pages go to the window that takes them, and pages this window
// does not parse are named in one message.
#include <gtest/gtest.h>

#include "support/gui/gui_actions.h"
#include "ui/form.h"
#include "video/gui/video_controls.h"
#include "video/gui/video_window.h"
#include "video/gui/video_window_fixture.h"

namespace shiliu::test {
namespace {

using namespace video_controls;

constexpr char kSecUid[] = "MS4wLjABAAAAHmQ4DqHKN8IdfWWd52sYaGS6zaZaOTghOZ4ysZ0z_YM";

// The body of the share host's redirect to target, "&" escaped as a page writes it.
std::string Found(std::string target) {
  for (size_t at = target.find('&'); at != std::string::npos; at = target.find('&', at + 1))
    target.replace(at, 1, "&amp;");
  return "<a href=\"" + target + "\">Found</a>.\n\n";
}

class VideoLinksTest : public VideoWindowTest {
 protected:
  void expectIdle() {
    EXPECT_TRUE(form().isEnabled(kParseButton));
    EXPECT_EQ(form().text(kParseButton), "一 键 解 析");
    EXPECT_FALSE(form().isVisible(kLoadingPicture));
    EXPECT_EQ(form().rowCount(kHistoryList), 0);
  }
};

// Today's collection link needs no video page: the window hands it over at once, and its
// one-second clock opens the collection window.
TEST_F(VideoLinksTest, TodaysCollectionLinkIsHandedToTheCollectionWindow) {
  openWindow();
  // The test ticks the clock itself: on a busy machine the parse can outlast a second,
  // and a tick of its own would hand the link over before the checks below.
  form().setTimerPeriod("时钟_实时", 0);
  m_sites.setShareAnswer(
      Found("https://www.douyin.com/collection/6942073511762462728?previous_page=app_code_link"));
  parse("看看这个合集 " + m_sites.shareLink("mix") + " 复制此链接");
  EXPECT_TRUE(m_sites.douyinRequests().empty());
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(form().text(kLandscapeDetail), "已识别为 抖音合集 链接，已转到 合集窗口 解析");
  expectIdle();
  EXPECT_EQ(window().state().parseState(), VideoState::kCollectionLink);
  FireTimer(form(), "时钟_实时");
  EXPECT_EQ(m_navigator.opened, std::vector<ui::WindowKind>{ui::WindowKind::Collection});
  EXPECT_EQ(window().state().parseState(), VideoState::kIdle);
}

TEST_F(VideoLinksTest, BloggerLinkIsVisitedInTheHomeWindow) {
  openWindow();
  m_sites.setShareAnswer(Found(std::string("https://www.iesdouyin.com/share/user/73838190950?") +
                               "u_code=128dfi636&sec_uid=" + kSecUid +
                               "&timestamp=1571884619&utm_source=copy&share_app_name=douyin"));
  parse("长按复制此条消息，打开抖音搜索，查看TA的更多作品。 " + m_sites.shareLink("user"));
  EXPECT_EQ(m_navigator.visited,
            std::vector<std::string>{m_sites.douyinSite() + "/user/" + kSecUid});
  EXPECT_TRUE(m_sites.douyinRequests().empty());
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(form().text(kLandscapeDetail), "已识别为 抖音博主主页 链接，已转到 主页窗口 访问");
  expectIdle();
  EXPECT_EQ(window().state().parseState(), VideoState::kIdle);
}

// Each is understood, so none is called a failure: one message names it and says what
// the window takes; no page is asked for.
TEST_F(VideoLinksTest, UnsupportedPagesAreNamedInOneMessage) {
  const struct {
    std::string target;
    std::string what;
  } cases[] = {
      {"https://webcast.amemv.com/douyin/webcast/reflow/7424432820954598707?u_code=0&did=1",
       "抖音直播间"},
      {"https://www.iesdouyin.com/share/music/7312345000000000001/?u_code=0&from_ssr=1",
       "抖音音乐页"},
      {"https://www.iesdouyin.com/share/challenge/1592817392637953/?u_code=0", "抖音话题页"},
      {"https://www.douyin.com/search/%E6%B5%B7%E8%BE%B9?aid=6383&type=general", "抖音搜索页"},
      {"https://www.example.com/landing?from=douyin", "其他网站（www.example.com）的链接"},
  };
  openWindow();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_sites.setShareAnswer(Found(c.target));
    const size_t before = boxes().size();
    parse(m_sites.shareLink("page"));
    ASSERT_EQ(boxes().size(), before + 1);
    const std::string& text = boxes().back().text;
    EXPECT_EQ(text.rfind("已识别：" + c.what + "\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("可解析：抖音作品"), std::string::npos);
    EXPECT_EQ(text.find("解析失败"), std::string::npos);
    EXPECT_EQ(boxes().back().title, "温暖提醒");
    EXPECT_EQ(form().text(kLandscapeDetail).find("解析失败"), std::string::npos);
    expectIdle();
  }
  EXPECT_TRUE(m_sites.douyinRequests().empty());
}

// Works in their newer forms are read from their page as before.
TEST_F(VideoLinksTest, WorksInEveryFormAreParsedThroughTheirPage) {
  const std::string id = "7424432820954598707";
  const std::string targets[] = {
      "https://www.iesdouyin.com/share/note/" + id + "/?region=CN&mid=1&u_code=0&from_ssr=1",
      "https://www.douyin.com/user/" + std::string(kSecUid) + "?modal_id=" + id + "&vid=" + id,
  };
  openWindow();
  m_sites.setVideoPage(m_sites.fixturePage());
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    m_sites.setShareAnswer(Found(target));
    parse(m_sites.shareLink("work"));
    ASSERT_FALSE(m_sites.douyinRequests().empty());
    EXPECT_EQ(m_sites.douyinRequests().back().target, "/discover?modal_id=" + id);
    EXPECT_FALSE(form().text(kTitleLabel).empty());
  }
  EXPECT_TRUE(m_navigator.visited.empty());
  EXPECT_TRUE(m_navigator.opened.empty());
}

}  // namespace
}  // namespace shiliu::test
