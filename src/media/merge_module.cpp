#include "media/merge_module.h"

#include <QFileInfo>
#include <QLibrary>
#include <QString>
#include <mutex>
#include <optional>

#include "app/module_paths.h"

namespace shiliu {
namespace {

// The loader's message ends with the system's reason after the file name
// ("Cannot load library …: (libavformat.so.59: cannot open shared object file: …)").
std::string SystemReason(const QString& message) {
  const qsizetype open = message.indexOf(QStringLiteral(": ("));
  if (open >= 0 && message.endsWith(QLatin1Char(')')))
    return message.mid(open + 3, message.size() - open - 4).toStdString();
  return message.toStdString();
}

struct ModuleState {
  std::mutex mutex;
  std::optional<std::vector<std::string>> paths;  // unset: the default places
  std::optional<MergeModuleLoad> load;            // unset: not tried with these paths
};

ModuleState& State() {
  static ModuleState state;
  return state;
}

}  // namespace

MergeModuleLoad LoadMergeModule(const std::vector<std::string>& paths) {
  MergeModuleLoad result;
  QString found;
  for (const std::string& path : paths) {
    const QFileInfo info(QString::fromStdString(path));
    if (info.isFile()) {
      found = info.absoluteFilePath();
      break;
    }
  }
  if (found.isEmpty()) {
    result.failure = "找不到合并模块 " SHILIU_MERGE_MODULE_FILE;
    return result;
  }
  QLibrary library(found);
  if (!library.load()) {
    result.failure = "合并模块无法载入（" + SystemReason(library.errorString()) + "）";
    return result;
  }
  result.remux = reinterpret_cast<ShiliuRemuxToMp4>(library.resolve(kRemuxEntryName));
  if (result.remux == nullptr)
    result.failure = "合并模块 " + found.toStdString() + " 不是本程序的模块";
  return result;
}

void SetMergeModulePaths(std::vector<std::string> paths) {
  ModuleState& state = State();
  const std::lock_guard<std::mutex> lock(state.mutex);
  state.paths = std::move(paths);
  state.load.reset();
}

std::string RemuxWithModule(const std::string& video, const std::string& audio,
                            const std::string& out) {
  ShiliuRemuxToMp4 remux = nullptr;
  {
    ModuleState& state = State();
    const std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.load) {
      state.load =
          LoadMergeModule(state.paths ? *state.paths : ModulePaths(SHILIU_MERGE_MODULE_FILE));
    }
    if (!state.load->remux) return state.load->failure;
    remux = state.load->remux;
  }
  char error[2048] = {};
  if (remux(video.c_str(), audio.c_str(), out.c_str(), error, sizeof error) == 1) return {};
  return error[0] != '\0' ? std::string(error) : std::string("合并失败");
}

}  // namespace shiliu
