#include "ui/shell_services.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

#include "ui/ui_thread.h"
#include "ui/worker.h"

namespace shiliu::ui {
namespace {

// Touched on the UI thread only.
std::function<std::string(const FileDialogRequest&)>& DialogHook() {
  static std::function<std::string(const FileDialogRequest&)> hook;
  return hook;
}

std::function<bool(const std::string&)>& FolderHook() {
  static std::function<bool(const std::string&)> hook;
  return hook;
}

}  // namespace

std::string ChooseFileToOpen(const FileDialogRequest& request) {
  return CallOnUi([request]() -> std::string {
    if (WorkersShouldStop()) return {};
    if (DialogHook()) return DialogHook()(request);
    // "描述|*.ext" becomes Qt's "描述 (*.ext)".
    QString filter = QString::fromStdString(request.filter);
    const qsizetype bar = filter.indexOf(QLatin1Char('|'));
    if (bar >= 0) filter = filter.left(bar) + QStringLiteral(" (") + filter.mid(bar + 1) + ')';
    return QFileDialog::getOpenFileName(request.owner, QString::fromStdString(request.title),
                                        QString::fromStdString(request.fileName), filter)
        .toStdString();
  });
}

bool OpenFolder(const std::string& path) {
  return CallOnUi([path] {
    if (WorkersShouldStop()) return false;
    if (FolderHook()) return FolderHook()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
  });
}

void SetFileDialogHook(std::function<std::string(const FileDialogRequest&)> hook) {
  CallOnUi([hook = std::move(hook)]() mutable { DialogHook() = std::move(hook); });
}

void SetOpenFolderHook(std::function<bool(const std::string&)> hook) {
  CallOnUi([hook = std::move(hook)]() mutable { FolderHook() = std::move(hook); });
}

}  // namespace shiliu::ui
