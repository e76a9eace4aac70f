// The home window when the browser module cannot be had: the browser area says in one
// line why the blogger page is unavailable, a visit starts nothing, and the video and
// collection windows work as ever.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLibraryInfo>
#include <filesystem>
#include <fstream>

#include "blogger/gui/blogger_behaviour.h"
#include "blogger/gui/blogger_session.h"
#include "blogger/gui/blogger_window.h"
#include "browser/browser_host.h"
#include "shell/app_shell.h"
#include "support/gui/gui_actions.h"
#include "support/gui/message_box_recorder.h"
#include "support/temp_dir.h"
#include "ui/clipboard.h"
#include "ui/form.h"

namespace shiliu {
namespace {

using test::ClickButton;
using test::WaitUntil;
using ui::WindowKind;

struct Case {
  const char* name;
  std::string module;  // the one path the shell may load the module from
  const char* reason;
};

std::vector<Case> Cases(const test::TempDir& folder) {
  const std::string notALibrary = folder.file("libshiliu_browser.so");
  std::ofstream(notALibrary) << "not a shared library";
  std::vector<Case> cases = {
      {"missing", folder.file("absent/libshiliu_browser.so"), "找不到浏览器模块"},
      {"not a library", notALibrary, "浏览器模块无法载入（"},
  };
  // A Qt plugin of another kind loads, but makes no browser engine.
  const std::string otherPlugin =
      QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/imageformats/libqgif.so";
  if (std::filesystem::exists(otherPlugin))
    cases.push_back({"another plugin", otherPlugin, "不是本程序的模块"});
  return cases;
}

TEST(BrowserModule, WithoutItTheHomeWindowSaysWhyAndTheOtherWindowsWork) {
  test::TempDir folder;
  for (const Case& c : Cases(folder)) {
    SCOPED_TRACE(c.name);
    test::MessageBoxRecorder boxes;
    AppShell shell([](int) {}, [path = c.module] { return LoadBrowserModule({path}); });
    shell.start("");
    BloggerWindow& home = *shell.bloggerWindow();
    ASSERT_TRUE(WaitUntil([&] { return !home.browser().unavailableText().empty(); }));

    // One line in the browser area, beginning with what is unavailable.
    const std::string line = home.browser().unavailableText();
    EXPECT_EQ(line.rfind("博主页面不可用：", 0), 0u) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    auto* notice = home.browserArea()->findChild<QLabel*>();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->wordWrap());
    EXPECT_TRUE(notice->isVisible());
    EXPECT_LE(notice->sizeHint().width(), home.browserArea()->width());
    EXPECT_EQ(notice->toolTip().toStdString(), line);

    // A visit says the same in the status line and starts nothing.
    ui::SetClipboardText("https://v.douyin.com/iRNBho6u/");
    ASSERT_TRUE(ClickButton(home.form(), "超级按钮_粘贴"));
    ASSERT_TRUE(ClickButton(home.form(), "超级按钮_访问"));
    EXPECT_NE(home.form().text("标签_提示").find(line), std::string::npos);
    EXPECT_EQ(home.behaviour().session().workers().running(), 0);

    // The other windows open and answer: a parse without a link is refused as ever.
    ASSERT_TRUE(ClickButton(home.form(), "超级按钮5"));
    EXPECT_TRUE(shell.loadedForm(WindowKind::Collection)->isShown());
    ASSERT_TRUE(ClickButton(home.form(), "超级按钮_主页"));
    ui::Form& video = *shell.loadedForm(WindowKind::Video);
    EXPECT_TRUE(video.isShown());
    ui::SetClipboardText("no link here");
    ASSERT_TRUE(ClickButton(video, "超级按钮_解析"));
    ASSERT_TRUE(WaitUntil([&] { return !boxes.shown().empty(); }));
    EXPECT_EQ(boxes.shown().back().text, "请输入正确的视频分享网址");
    EXPECT_EQ(boxes.shown().size(), 1u);
  }
}

}  // namespace
}  // namespace shiliu
