// A blogger's share link parsed in the video window: the home window comes to the front,
// visits the blogger's page with its browser and captures the profile, as if the user had
// pasted the page there.
#include <chrono>

#include "app/settings_file.h"
#include "blogger/gui/blogger_controls.h"
#include "blogger_window_fixture.h"
#include "support/gui/gui_actions.h"
#include "support/test_server.h"
#include "ui/clipboard.h"
#include "ui/form.h"

namespace shiliu::test {
namespace {

using namespace blogger_controls;
using namespace std::chrono_literals;

TEST_F(BloggerWindowTest, BloggerLinkInTheVideoWindowIsVisitedHere) {
  const std::string secUid = "MS4wLjABAAAAHmQ4DqHKN8IdfWWd52sYaGS6zaZaOTghOZ4ysZ0z_YM";
  TestServer share;
  share.server().Get("/douyin/share/user", [&](const httplib::Request&, httplib::Response& res) {
    const std::string target =
        "https://www.iesdouyin.com/share/user/73838190950?u_code=128dfi636"
        "&sec_uid=" +
        secUid + "&timestamp=1571884619";
    res.status = 302;
    res.set_header("Location", target);
    res.set_content("<a href=\"" + target + "\">Found</a>.", "text/html; charset=utf-8");
  });
  share.start();
  SettingsFile::Write(kVideoSection, "抖音站点", m_site.url(""));
  form().setText(kPagesEdit, "1");

  m_shell->open(ui::WindowKind::Video);
  ui::Form& video = *m_shell->loadedForm(ui::WindowKind::Video);
  video.setChecked("单选框_本地1", true);
  ui::SetClipboardText("长按复制此条消息，打开抖音搜索，查看TA的更多作品。 " +
                       share.url("/douyin/share/user"));
  ASSERT_TRUE(ClickButton(video, "超级按钮_解析"));

  const std::string page = m_site.url("/user/" + secUid);
  ASSERT_TRUE(WaitUntil([&] { return form().text(kAddressEdit) == page; }, 10s));
  EXPECT_TRUE(form().isShown());
  EXPECT_TRUE(WaitUntil([&] { return form().text(kAuthorLabel) == BloggerSite::kNickname; }, 30s));
  const std::vector<std::string> reports = statusReports();
  EXPECT_NE(std::find(reports.begin(), reports.end(), "正在打开博主的主页"), reports.end());
  EXPECT_TRUE(video.isEnabled("超级按钮_解析"));
}

}  // namespace
}  // namespace shiliu::test
