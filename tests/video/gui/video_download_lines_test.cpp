// A download still running when the next parse begins: its lines, landing under the new
// work, start with the name of the work they belong to; the new work's own lines read as
// they always have.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/settings_file.h"
#include "support/gui/gui_actions.h"
#include "support/media_server.h"
#include "ui/clipboard.h"
#include "ui/form.h"
#include "video/gui/video_controls.h"
#include "video/gui/video_window.h"
#include "video/gui/video_window_fixture.h"
#include "video/parse_history.h"

namespace shiliu::test {
namespace {

using namespace video_controls;

using VideoDownloadLinesTest = VideoWindowTest;

TEST_F(VideoDownloadLinesTest, LinesLandingAfterTheNextParseBeganNameTheirWork) {
  // Work A's video answers only once the test lets it go, and then with 404.
  std::atomic<bool> released{false};
  MediaServer slow([&released](const RecordedRequest&, int) {
    for (int waited = 0; !released && waited < 3000; ++waited)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    MediaAnswer answer;
    answer.status = 404;
    answer.headerLines = {"Content-Type: text/html"};
    answer.body = "<html>404 Not Found</html>";
    return answer;
  });
  StoreInHistory({"山间小路的清晨，雾气还没散开 #徒步 #自然", "", slow.url("/a.mp4"), "",
                  "https://v.douyin.com/iA2b3C/", kPortrait});
  SettingsFile::WriteFlag("视频", true);
  SettingsFile::WriteFlag("自动播放", false);
  openWindow();

  ClickRow(form(), kHistoryList, 0);
  RightClickRow(form(), kHistoryList, 0);
  ASSERT_TRUE(WaitUntil([&slow] { return !slow.requests().empty(); }));
  EXPECT_TRUE(form().text(kLandscapeDetail).starts_with("正在下载中...\r\n\r\n【视频】：下载中"));

  // Work B is parsed and saved while A's video is still on its way.
  ui::SetClipboardText(m_sites.shareLink("iRNBho6u"));
  ClickButton(form(), kParseButton);
  const std::string savedB = "【 视 频 】：下载成功！\r\n";
  ASSERT_TRUE(WaitUntil(
      [&] {
        return form().rowCount(kHistoryList) == 2 &&
               form().text(kLandscapeDetail).ends_with(savedB);
      },
      std::chrono::seconds(30)))
      << form().text(kLandscapeDetail);

  released = true;
  settle();
  EXPECT_EQ(form().text(kLandscapeDetail),
            "正在下载中...\r\n\r\n"
            "《山间小路的清晨，雾气还没》【 视 频 】：下载失败！请复制地址人工下载！\r\n" +
                savedB);
  EXPECT_FALSE(form().isVisible(kLoadingPicture));
}

}  // namespace
}  // namespace shiliu::test
