// The program as a child process for the shell's tests: the real start-up and end
// (RunProgram), with one kind of work started in it and the home window's close button
// pressed when the parent writes "close" to standard input.
//
//   shiliu_probe <work> <run folder> <link> [<key>=<value> ...]
//
// <work> is collection-parse, video-download, blogger-visit, batch-download or page-visit
// (the home window's browser opens <link>); the settings given are written to section
// "视频解析" before start; <link> goes on the clipboard. Standard output gets "started"
// once the work was started, "box: <text>" for each message box asked for (answered at
// once), "closing" when the close button is pressed and "shown after closing: <class>"
// for each window shown after that.
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <string>

#include "app/paths.h"
#include "app/settings_file.h"
#include "blogger/gui/blogger_controls.h"
#include "blogger/gui/blogger_window.h"
#include "browser/browser_host.h"
#include "browser/web_engine_sandbox.h"
#include "collection/gui/collection_controls.h"
#include "collection/gui/collection_window.h"
#include "shell/app_shell.h"
#include "shell/browser_module.h"
#include "shell/program.h"
#include "support/gui/built_player_module.h"
#include "support/gui/gui_actions.h"
#include "ui/clipboard.h"
#include "ui/form.h"
#include "ui/message_box.h"
#include "ui/worker.h"
#include "video/gui/video_controls.h"
#include "video/gui/video_window.h"

namespace shiliu {
namespace {

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// Runs action once condition() holds, looking every 50 ms.
void When(std::function<bool()> condition, std::function<void()> action) {
  auto* timer = new QTimer;
  timer->setInterval(50);
  QObject::connect(timer, &QTimer::timeout, [timer, condition, action] {
    if (!condition()) return;
    timer->stop();
    timer->deleteLater();
    action();
  });
  timer->start();
}

// Reports every window that appears once closing has begun.
class ShowWatch : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(object);
    if (event->type() == QEvent::Show && widget && widget->isWindow() && ui::WorkersShouldStop())
      Say(std::string("shown after closing: ") + object->metaObject()->className());
    return false;
  }
};

void StartWork(AppShell& shell, const std::string& work, const std::string& link) {
  if (work == "collection-parse" || work == "batch-download") {
    shell.open(ui::WindowKind::Collection);
    ui::Form& form = shell.collectionWindow()->form();
    test::ClickButton(form, collection_controls::kParseButton);
    if (work == "collection-parse") return Say("started");
    // The whole collection is listed, then every episode is marked and downloaded.
    When(
        [&form] {
          return form.isEnabled(collection_controls::kParseButton) &&
                 form.rowCount(collection_controls::kEpisodeList) > 0;
        },
        [&form] {
          test::ClickButton(form, collection_controls::kSelectAllButton);
          test::ClickButton(form, collection_controls::kDownloadAllButton);
          Say("started");
        });
    return;
  }
  if (work == "video-download") {
    shell.open(ui::WindowKind::Video);
    VideoWindow& video = *shell.videoWindow();
    // The stored options are read into the window by a worker first.
    When([&video] { return ui::RunningWorkers() == 0; },
         [&video] {
           test::ClickButton(video.form(), video_controls::kParseButton);
           Say("started");
         });
    return;
  }
  if (work == "blogger-visit") {
    BloggerWindow& home = *shell.bloggerWindow();
    // The browser view comes into its area after the window's first paint.
    When(
        [&home] {
          return home.playersCreated() && !home.browserArea()->findChildren<QWidget*>().isEmpty();
        },
        [&home] {
          ui::Form& form = home.form();
          form.setText(blogger_controls::kPagesEdit, "50");
          test::ClickButton(form, blogger_controls::kPasteButton);
          test::ClickButton(form, blogger_controls::kVisitButton);
          Say("started");
        });
    return;
  }
  if (work == "page-visit") {
    // Once the view has come into its area (the first page it loads is the welcome page).
    BloggerWindow& home = *shell.bloggerWindow();
    if (!home.browser().navigate(link)) return Say("cannot open " + link);
    Say("started");
  }
}

void PressClose(AppShell& shell, const std::string& work) {
  ui::Form& home = shell.bloggerWindow()->form();
  // The analysis of what the visit captured so far runs as the window goes.
  if (work == "blogger-visit") test::ClickButton(home, blogger_controls::kAnalyseButton);
  Say("closing");
  test::ClickButton(home, "图形按钮_关闭");
}

}  // namespace
}  // namespace shiliu

int main(int argc, char** argv) {
  using namespace shiliu;
  if (argc < 4) {
    std::fprintf(stderr, "usage: shiliu_probe <work> <run folder> <link> [key=value ...]\n");
    return 2;
  }
  const std::string work = argv[1];
  SetRunDirectoryForTesting(argv[2]);
  const std::string link = argv[3];
  SettingsFile::EnsureDefaultContent();
  for (int i = 4; i < argc; ++i) {
    const std::string setting = argv[i];
    const size_t equals = setting.find('=');
    SettingsFile::Write(kVideoSection, setting.substr(0, equals), setting.substr(equals + 1));
  }

  ConfigureWebEngineSandbox();
  // The players of the build tree's module, as the program plays beside its modules.
  test::UseBuiltPlayerModule();
  QApplication app(argc, argv);
  ShowWatch watch;
  app.installEventFilter(&watch);
  ui::SetMessageBoxHook([](const ui::MessageBoxRequest& request) {
    Say("box: " + request.text);
    return request.flags == ui::kMessageYesNo ? ui::kAnswerNo : ui::kAnswerOk;
  });
  ui::SetClipboardText(link);

  // The browser module of the build tree, whose capture hears the local blogger site.
  const auto engines = [] { return LoadBrowserModule({SHILIU_BROWSER_MODULE_PATH}); };
  const QUrl site(QString::fromStdString(link));
  const std::string origin = (site.scheme() + "://" + site.authority()).toStdString();
  const auto started = [work, link, origin](AppShell& shell) {
    // The user starts work once the home window is complete: its browser view has come
    // into its area and its players are placed, both after the window's first paint.
    BloggerWindow& home = *shell.bloggerWindow();
    home.browser().allowCaptureOriginForTesting(origin);
    When(
        [&home] {
          return home.playersCreated() && !home.browserArea()->findChildren<QWidget*>().isEmpty();
        },
        [&shell, work, link] { StartWork(shell, work, link); });
    auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(input, &QSocketNotifier::activated, [input, &shell, work] {
      char buffer[64];
      if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) input->setEnabled(false);
      PressClose(shell, work);
    });
  };
  RunProgram(app, started, engines);
}
