#include "shell/browser_module.h"

#include <QPluginLoader>
#include <QString>
#include <QtGlobal>

#include "app/module_paths.h"

namespace shiliu {

namespace {

QtMessageHandler g_previousHandler = nullptr;

// Loaded after the application has started, the browser engine warns that it should
// have been started before it; that is by design (the module readies the engine for
// it), so those warnings are left out while the module loads. Other messages go on.
void DropLateEngineStartWarnings(QtMsgType type, const QMessageLogContext& context,
                                 const QString& message) {
  const bool lateStart = message.contains(QLatin1String("initialized from a plugin")) ||
                         message.contains(QLatin1String("QCoreApplication object already")) ||
                         message.contains(QLatin1String("before QCoreApplication is created"));
  if (type == QtWarningMsg && lateStart) return;
  if (g_previousHandler)
    g_previousHandler(type, context, message);
  else
    qt_message_output(type, context, message);
}

}  // namespace

std::vector<std::string> BrowserModulePaths() { return ModulePaths(SHILIU_BROWSER_MODULE_FILE); }

BrowserModuleLoad LoadBrowserModule(const std::vector<std::string>& paths) {
  BrowserModuleLoad result;
  const std::string found = FirstModuleFile(paths);
  if (found.empty()) {
    result.failure = "找不到浏览器模块 " SHILIU_BROWSER_MODULE_FILE;
    return result;
  }
  g_previousHandler = qInstallMessageHandler(DropLateEngineStartWarnings);
  QPluginLoader loader(QString::fromStdString(found));
  QObject* root = loader.instance();
  auto* factory = qobject_cast<BrowserEngineFactory*>(root);
  if (factory) result.engine = factory->createEngine();
  qInstallMessageHandler(g_previousHandler);

  if (root == nullptr)
    result.failure =
        "浏览器模块无法载入（" + LoaderReason(loader.errorString().toStdString()) + "）";
  else if (factory == nullptr)
    result.failure = "浏览器模块 " + found + " 不是本程序的模块";
  else if (!result.engine)
    result.failure = "浏览器模块未能建立浏览器";
  return result;
}

}  // namespace shiliu
