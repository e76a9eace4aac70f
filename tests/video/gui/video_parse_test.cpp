// One parse from the click to the published result, the files saved and the history
// record stored, through both routes; and every way a parse is refused or fails.
#include <gtest/gtest.h>

#include <regex>

#include "app/settings_file.h"
#include "player/player_module.h"
#include "support/gui/built_player_module.h"
#include "support/gui/gui_actions.h"
#include "ui/clipboard.h"
#include "ui/form.h"
#include "ui/message_box.h"
#include "video/gui/video_busy_state.h"
#include "video/gui/video_controls.h"
#include "video/gui/video_parse_workers.h"
#include "video/gui/video_window.h"
#include "video/gui/video_window_fixture.h"
#include "video/history_record.h"
#include "video/video_parse_outcome.h"

namespace shiliu::test {
namespace {

using namespace video_controls;

constexpr char kDouyinAgent[] =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/98.0.4758.102 Safari/537.36 NetType/WIFI MicroMessenger/7.0.20.1781(0x6700143B) "
    "WindowsWechat(0x63090551) XWEB/6939 Flue";
constexpr char kServiceAgent[] =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/115.0.0.0 Safari/537.36 Edg/115.0.1901.203";
constexpr char kStoredCookie[] =
    "__ac_nonce=0f7a93be15c2d4a8b60e3;__ac_signature=_"
    "7Kr9Qe2Lm5Vt8Xa1Nb4Jc6Hd3Fg0Ws7Yu2Pz5Rk8Tn1Mqw";

std::string Header(const FakeSites::Request& request, const std::string& name) {
  auto it = request.headers.find(name);
  return it == request.headers.end() ? "<none>" : it->second;
}

// The fixed success block with the link and title put in, ending in two CRLF pairs; callers append
// one line per downloaded file, or nothing when no file is saved.
std::string SuccessText(const std::string& link, const std::string& title) {
  return "解 析 成 功 ！\r\n左边列表：左单击看详情，左双击播放，右单击下载\r\n\r\n原连接：" + link +
         "\r\n标题：\r\n" + title + "\r\n\r\n";
}

using VideoParseTest = VideoWindowTest;

TEST_F(VideoParseTest, DouyinLinkIsParsedPlayedSavedAndRemembered) {
  // All three save options are set before the window opens, so this parse is expected to save a
  // video, a cover and a music file.
  for (const char* key : {"视频", "封面", "音频"}) SettingsFile::WriteFlag(key, true);
  openWindow();
  const std::string link = m_sites.shareLink("iRNBho6u");
  // The link sits inside share text with an emoji, a tab and trailing words, so the parse must
  // pick the address out of it; the link label then shows the link alone.
  const std::string clipboard = "3.84 复制打开抖音，看看【阿木的作品】夏日海边🌊 " + link +
                                "\t复制此链接 j@P.xs 12/25 :0pm";
  ui::SetClipboardText(clipboard);
  ClickButton(form(), kParseButton);
  // The first click has made the button busy and disabled, so the second click reports that it did
  // nothing.
  EXPECT_FALSE(ClickButton(form(), kParseButton));  // no second parse while one runs
  // Busy at once, before the worker's answer arrives.
  EXPECT_EQ(form().text(kParseButton), "正在 解 析 中");
  EXPECT_FALSE(form().isEnabled(kParseButton));
  EXPECT_TRUE(form().isVisible(kLoadingPicture));
  EXPECT_EQ(form().text(kLinkLabel), link);
  // From here on the checks expect the finished, published result.
  parse(clipboard);

  const std::string media = "https://" + m_sites.mediaHost();
  // The title holds a quote, an ampersand, a percent sign, hashes and spaces; the file name below
  // is expected to keep none of them.
  const std::string title =
      "夏日海边?? 日落时分的浪花，太治愈了！#旅行 #海边 \"Sunset\" & 100% 好心情";
  // Field order is title, cover, video, music, original link, orientation.
  VideoRecord expected{title,
                       media + "/obj/tos-cn-p-0015/oQAbCdEfGh~tplv-dy-360p.jpeg",
                       media + "/aweme/v1/play/?video_id=v0d00fg10000cl1a2b3c&ratio=720p&line=0",
                       media + "/obj/ies-music/7312345000000000001.mp3",
                       link,
                       kPortrait};
  // Compared field by field so a failure names the field that differs.
  VideoRecord shown = shownRecord();
  EXPECT_EQ(shown.title, expected.title);
  EXPECT_EQ(shown.coverUrl, expected.coverUrl);
  EXPECT_EQ(shown.videoUrl, expected.videoUrl);
  EXPECT_EQ(shown.musicUrl, expected.musicUrl);
  EXPECT_EQ(shown.originalLink, link);
  EXPECT_EQ(form().text(kParseButton), "一 键 解 析");
  EXPECT_FALSE(form().isVisible(kLoadingPicture));

  // Two requests with the stored cookie, the second also carrying what the first set;
  // the share link's redirect is not followed.
  auto share = m_sites.shareRequests();
  auto pages = m_sites.douyinRequests();
  ASSERT_EQ(share.size(), 1u);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(Header(share[0], "Cookie"), kStoredCookie);
  EXPECT_EQ(Header(share[0], "User-Agent"), kDouyinAgent);
  // The page is asked for by the id that the share answer's redirect carried, as a discover modal.
  EXPECT_EQ(pages[0].target, "/discover?modal_id=7312345678901234567");
  // What the share answer set, "ttwid=1share", comes first, joined to the stored cookie by "; ".
  EXPECT_EQ(Header(pages[0], "Cookie"), std::string("ttwid=1share; ") + kStoredCookie);
  EXPECT_EQ(Header(pages[0], "User-Agent"), kDouyinAgent);

  // A tall cover: the portrait player plays the video the edit box's number of times.
  PlayerControl& player = window().portraitPlayer();
  EXPECT_EQ(player.url(), expected.videoUrl);
  EXPECT_EQ(player.playCount(), 3);
  EXPECT_TRUE(player.isShown());
  EXPECT_FALSE(window().landscapePlayer().isShown());
  // Only the tall picture area gets the cover.
  EXPECT_TRUE(form().hasPicture(kPortraitPicture));
  EXPECT_FALSE(form().hasPicture(kLandscapePicture));
  // The music file's line reads "音 乐" although its option key is "音频", and the last line has no
  // CRLF after it.
  EXPECT_EQ(form().text(kLandscapeDetail),
            SuccessText(link, title) +
                "【 视 频 】：下载成功！\r\n【 封 面 】：下载成功！\r\n"
                "【 音 乐 】：下载成功！");

  // History row on top, the record in slot 1.
  ASSERT_EQ(form().rowCount(kHistoryList), 1);
  // Columns: number, title, cover, video, music, link, orientation; a portrait record shows "0",
  // while the landscape one in the Bilibili test shows "1".
  const std::string row[] = {"1",  title, expected.coverUrl, expected.videoUrl, expected.musicUrl,
                             link, "0"};
  for (int column = 0; column < 7; ++column) {
    // Streaming the column index makes a failure name the column.
    EXPECT_EQ(form().cellText(kHistoryList, 0, column), row[column]) << column;
  }
  EXPECT_EQ(SettingsFile::Read(kHistorySection, "数据1"), HistoryRecordText(expected));
  // After the first record is stored in slot 1, this value reads "2".
  EXPECT_EQ(SettingsFile::Read(kHistorySection, "现所在行"), "2");

  // The three files share one base: the cleaned title, "_" and a 13-digit stamp.
  auto files = downloadedFiles();
  // Expected in the order .jpg, .mp3, .mp4, which is the order the checks below use.
  ASSERT_EQ(files.size(), 3u);
  std::smatch match;
  ASSERT_TRUE(std::regex_match(files[0], match,
                               std::regex("(夏日海边日落时分的浪花太治愈了旅行海边Sunset100好心情_"
                                          "[0-9]{13})\\.jpg")))
      << files[0];
  const std::string base = match[1];
  EXPECT_EQ(files[1], base + ".mp3");
  EXPECT_EQ(files[2], base + ".mp4");
  // Each file must match the fake site's bytes exactly; the tall cover is the one served for this
  // video.
  EXPECT_EQ(fileBytes(base + ".mp4"), FakeSites::VideoBytes());
  EXPECT_EQ(fileBytes(base + ".jpg"), FakeSites::PortraitCover());
  EXPECT_EQ(fileBytes(base + ".mp3"), FakeSites::MusicBytes());
  // A successful parse shows no message box.
  EXPECT_TRUE(boxes().empty());
}

TEST_F(VideoParseTest, BilibiliLinkIsParsedThroughTheService) {
  // Route "3" is stored before opening, so the window opens with the service route checked.
  SettingsFile::Write(kVideoSection, "默认接口", "3");
  openWindow();
  ASSERT_TRUE(form().isChecked(kServiceRouteRadio));
  const std::string link =
      "https://www.bilibili.com/video/BV1GJ411x7h7?share_source=copy_web&vd_source=9f2c";
  m_sites.setMedia("/bili/v.mp4", FakeSites::VideoBytes());
  m_sites.setMedia("/bili/c.jpg", FakeSites::LandscapeCover());
  // The answer has no music field, so the record's music URL stays empty.
  m_sites.setServiceAnswer(R"({"code":200,"msg":"解析成功","title":"【4K】东方幕华祭·春",)"
                           R"("url":")" +
                           m_sites.mediaUrl("/bili/v.mp4") + R"(","videocoverurl":")" +
                           m_sites.mediaUrl("/bili/c.jpg") + R"("})");
  parse("【东方幕华祭】 " + link + " 哔哩哔哩");

  auto requests = m_sites.serviceRequests();
  ASSERT_EQ(requests.size(), 1u);
  // The full link, query included, is passed to the service with a "/" appended, and nothing is
  // escaped.
  EXPECT_EQ(requests[0].target, "/api/bzspjx?url=" + link + "/");
  EXPECT_EQ(Header(requests[0], "User-Agent"), kServiceAgent);
  EXPECT_EQ(Header(requests[0], "Cookie"), "<none>");

  // A wide cover is served, so the record is landscape.
  VideoRecord expected{"【4K】东方幕华祭·春",
                       m_sites.mediaUrl("/bili/c.jpg"),
                       m_sites.mediaUrl("/bili/v.mp4"),
                       "",
                       link,
                       kLandscape};
  VideoRecord shown = shownRecord();
  EXPECT_EQ(shown.title, expected.title);
  EXPECT_EQ(shown.coverUrl, expected.coverUrl);
  EXPECT_EQ(shown.videoUrl, expected.videoUrl);
  EXPECT_EQ(shown.musicUrl, "");
  // A wide cover: the landscape player, the success text in the tall area's label.
  EXPECT_EQ(window().landscapePlayer().url(), expected.videoUrl);
  EXPECT_TRUE(window().landscapePlayer().isShown());
  EXPECT_FALSE(window().portraitPlayer().isShown());
  // Only the success block appears, since no file is saved.
  EXPECT_EQ(form().text(kPortraitDetail), SuccessText(link, expected.title));
  // Column 6 holds "1" for a landscape record.
  EXPECT_EQ(form().cellText(kHistoryList, 0, 6), "1");
  EXPECT_EQ(SettingsFile::Read(kHistorySection, "数据1"), HistoryRecordText(expected));
  EXPECT_TRUE(downloadedFiles().empty());  // no option checked, no button pressed
  EXPECT_FALSE(form().isVisible(kLoadingPicture));
}

TEST_F(VideoParseTest, EmptyStoredCookieIsStillSent) {
  // An empty stored cookie must not stop the Douyin route.
  SettingsFile::SetDouyinCookie("");
  openWindow();
  parse(m_sites.shareLink("iRNBho6u"));
  ASSERT_EQ(m_sites.shareRequests().size(), 1u);
  ASSERT_EQ(m_sites.douyinRequests().size(), 1u);
  // The page request carries what the share answer set, and nothing of an old cookie.
  EXPECT_EQ(Header(m_sites.douyinRequests()[0], "Cookie"), "ttwid=1share");
  // The parse still succeeds and is remembered.
  EXPECT_EQ(form().rowCount(kHistoryList), 1);
}

// One refused input: the route stored before opening, the clipboard text, the message box
// expected, and whether a service address is stored.
struct RefusalCase {
  const char* what;
  const char* route;  // "默认接口"
  std::string clipboard;
  std::string message;
  // The flags the box must carry: 16 for input with no usable link, 0 for the route refusals.
  int flags;
  std::string title;
  // When false, an empty service address is stored, which must not change the refusal.
  bool serviceSet = true;
};

TEST_F(VideoParseTest, RefusedInputLeavesTheWindowIdleAndSendsNothing) {
  const std::string douyin = "https://v.douyin.com/iRNBho6u/";
  const std::string bilibili = "https://b23.tv/bilibili/BV1xx";
  // The capital-letters case shows that the Douyin host check is case-sensitive.
  const RefusalCase cases[] = {
      {"no address", "4", "复制这段话，但里面没有链接", "请输入正确的视频分享网址", 16, ""},
      {"empty clipboard", "4", "", "请输入正确的视频分享网址", 16, ""},
      {"抖音 route, other platform", "4", bilibili, "此线路 只支持 抖音", 0, "温暖提醒"},
      {"抖音 route, capital letters", "4", "https://v.DOUYIN.com/x/", "此线路 只支持 抖音", 0,
       "温暖提醒"},
      {"B站 route, other platform", "3", douyin, "此线路 只支持 哔哩", 0, "温暖提醒"},
      {"B站 route, Douyin link without a service", "3", douyin, "此线路 只支持 哔哩", 0, "温暖提醒",
       false},
      {"no route checked", "1", douyin, "请先在左下角 选择解析线路：B站 或 抖音", 0, "温暖提醒"},
  };
  // Each case writes its settings, opens a fresh window, and closes it at the end, so no case sees
  // another's state.
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    SettingsFile::Write(kVideoSection, "默认接口", c.route);
    SettingsFile::Write(kVideoSection, "B站接口", c.serviceSet ? m_sites.serviceBase() : "");
    openWindow();
    // A stale title, so the case can show whether the refusal cleared it.
    form().setText(kTitleLabel, "旧标题");
    const std::string linkLabel = form().text(kLinkLabel);
    // The box count before the parse, so each case checks exactly one new box.
    size_t shown = boxes().size();
    parse(c.clipboard);

    ASSERT_EQ(boxes().size(), shown + 1);
    EXPECT_EQ(boxes().back().text, c.message);
    EXPECT_EQ(boxes().back().flags, c.flags);
    EXPECT_EQ(boxes().back().title, c.title);
    // The box must belong to the window.
    EXPECT_TRUE(boxes().back().owned);
    EXPECT_EQ(form().text(kParseButton), "一 键 解 析");
    EXPECT_TRUE(form().isEnabled(kParseButton));
    EXPECT_FALSE(form().isVisible(kLoadingPicture));
    // Input with no link leaves the labels as they were; a route refusal takes in the whole
    // clipboard text as the link and clears the title.
    if (c.flags == 16) {
      // Nothing taken in: the window is as it was.
      EXPECT_EQ(form().text(kLinkLabel), linkLabel);
      EXPECT_EQ(form().text(kTitleLabel), "旧标题");
    } else {
      EXPECT_EQ(form().text(kLinkLabel), c.clipboard);
      EXPECT_EQ(form().text(kTitleLabel), "");
    }
    closeWindow();
  }
  // Checked once after every case: no case reached a site or stored history.
  EXPECT_TRUE(m_sites.shareRequests().empty());
  EXPECT_TRUE(m_sites.serviceRequests().empty());
  EXPECT_EQ(SettingsFile::Read(kHistorySection, "数据1"), "");
}

// Shown in the detail label when the video page holds no usable video data.
constexpr char kNoVideoDataText[] =
    "解析失败！\r\n稍后重试，多次无效后，请换个再试！\r\n也可能是 COOKIE 失效，请更换；或 "
    "规则已失效请联系作者";

TEST_F(VideoParseTest, ShareAnswerWithoutAVideoIsRefusedWithAnExample) {
  openWindow();
  // The redirect points to a user page, not a video, so the page is never asked for and a box
  // explains the expected link form.
  m_sites.setShareAnswer(
      "<a href=\"https://www.iesdouyin.com/share/user/73838190950?u_code=1\">Found</a>.");
  parse(m_sites.shareLink("user"));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text,
            "解析失败 ! 或 链接格式错误 , 比如:\r\nhttps://v.douyin.com/iRNBho6u/");
  EXPECT_EQ(boxes()[0].title, "温暖提醒");
  EXPECT_TRUE(m_sites.douyinRequests().empty());
  EXPECT_TRUE(form().isEnabled(kParseButton));
  EXPECT_EQ(form().rowCount(kHistoryList), 0);
}

TEST_F(VideoParseTest, PageWithoutVideoDataSaysSoInTheDetailLabel) {
  openWindow();
  // A page without video data ends quietly: no box, the failure text in the label, and the state
  // back to idle.
  m_sites.setVideoPage("<html><head><title>验证码中间页</title></head><body></body></html>");
  parse(m_sites.shareLink("captcha"));
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(form().text(kLandscapeDetail), kNoVideoDataText);
  EXPECT_TRUE(form().isEnabled(kParseButton));
  EXPECT_FALSE(form().isVisible(kLoadingPicture));
  EXPECT_EQ(window().state().parseState(), VideoState::kIdle);
  EXPECT_EQ(form().rowCount(kHistoryList), 0);
  EXPECT_TRUE(downloadedFiles().empty());
}

TEST_F(VideoParseTest, CollectionLinkIsHandedToTheCollectionWindow) {
  openWindow();
  // The share answer redirects to a collection; its id still goes into the page request.
  m_sites.setShareAnswer(
      "<a href=\"https://www.iesdouyin.com/share/mix/detail/7211111111111111111/?schema_type=24"
      "&object_id=7211111111111111111\">Found</a>.");
  m_sites.setVideoPage("<script type=\"application/json\">%7B%22app%22%3A%7B%7D%7D</script>");
  parse(m_sites.shareLink("mix"));
  EXPECT_EQ(m_sites.douyinRequests().at(0).target, "/discover?modal_id=7211111111111111111");
  EXPECT_EQ(form().text(kLandscapeDetail), kNoVideoDataText);
  // The state remembers the collection until the "时钟_实时" tick, which opens the collection window
  // once and returns the state to idle.
  EXPECT_EQ(window().state().parseState(), VideoState::kCollectionLink);
  FireTimer(form(), "时钟_实时");
  EXPECT_EQ(m_navigator.opened, std::vector<ui::WindowKind>{ui::WindowKind::Collection});
  EXPECT_EQ(window().state().parseState(), VideoState::kIdle);
}

TEST_F(VideoParseTest, ServiceRefusalShowsItsAnswer) {
  SettingsFile::Write(kVideoSection, "默认接口", "3");
  openWindow();
  // A numeric code, a string code and a non-JSON page; each is shown as it came, and the same
  // window is reused for all three.
  const std::string answers[] = {R"({"code":1,"msg":"解析失败，请稍后再试"})",
                                 R"({"code":"1","msg":"链接无效"})",
                                 "<html><body>502 Bad Gateway</body></html>"};
  for (const std::string& answer : answers) {
    m_sites.setServiceAnswer(answer);
    parse("https://www.bilibili.com/video/BV1GJ411x7h7");
    EXPECT_EQ(form().text(kLandscapeDetail), answer);
    EXPECT_TRUE(form().isEnabled(kParseButton));
    EXPECT_FALSE(form().isVisible(kLoadingPicture));
    EXPECT_EQ(form().rowCount(kHistoryList), 0);
  }
  EXPECT_TRUE(boxes().empty());
}

TEST_F(VideoParseTest, WithoutThePlayerModuleTheResultShowsItsCoverAndIsSaved) {
  // Only a path that does not exist is given, so the player module cannot be found.
  SetPlayerModulePaths({"/nonexistent/libshiliu_player.so"});
  // Its destructor puts the built module back even when an ASSERT ends the test early, so later
  // tests still have a player.
  struct RestoreModule {
    ~RestoreModule() { UseBuiltPlayerModule(); }
  } restore;
  for (const char* key : {"视频", "封面", "音频"}) SettingsFile::WriteFlag(key, true);
  openWindow();
  const std::string link = m_sites.shareLink("iRNBho6u");
  parse(link);

  // No picture area over the cover: the cover stays in view and the player says why
  // nothing moves; the files are saved and remembered as with a player.
  PlayerControl& player = window().portraitPlayer();
  // The player still receives the URL and reports that it cannot play, while staying hidden.
  EXPECT_EQ(player.url(), shownRecord().videoUrl);
  EXPECT_EQ(player.status(), "无法播放");
  EXPECT_FALSE(player.isShown());
  EXPECT_TRUE(form().hasPicture(kPortraitPicture));
  EXPECT_EQ(downloadedFiles().size(), 3u);
  EXPECT_EQ(form().rowCount(kHistoryList), 1);
  EXPECT_TRUE(form().isEnabled(kParseButton));
  EXPECT_TRUE(boxes().empty());
}

// A result handed over in the moment the window closes (its publishing tick stopped with
// the window) is published when the window opens again, instead of leaving the parse
// button busy for good.
TEST_F(VideoParseTest, ResultHandedOverAsTheWindowClosesIsPublishedOnReopening) {
  openWindow();
  // A running parse is set up by hand: the state begins a parse and the form shows busy, as a
  // click would.
  window().state().beginParse();
  ShowParseBusy(form());
  VideoParseOutcome outcome;
  outcome.status = VideoParseOutcome::Status::kPublished;
  outcome.record = {"关窗前的结果", "https://p.example/c.jpg", "https://v.example/v.mp4", "",
                    "https://v.douyin.com/abc/", kPortrait};
  HandOver(window(), outcome);
  ClickButton(form(), "图形按钮_关闭");
  ProcessPendingEvents();
  // A timer period of 0 means the publishing tick stopped with the window, so the handed-over
  // result is still waiting.
  ASSERT_EQ(form().timerPeriod(kParseTimer), 0);
  EXPECT_FALSE(form().isEnabled(kParseButton));

  window().reopen();
  // Reopening must restart publishing; the wait gives it up to ten seconds, then settle lets the
  // result reach the labels and list.
  WaitUntil([this] { return form().isEnabled(kParseButton); }, std::chrono::seconds(10));
  settle();
  EXPECT_EQ(form().text(kParseButton), "一 键 解 析");
  EXPECT_EQ(form().rowCount(kHistoryList), 1);
  EXPECT_EQ(form().text(kTitleLabel), "关窗前的结果");
}

}  // namespace
}  // namespace shiliu::test
