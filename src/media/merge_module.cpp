#include "media/merge_module.h"

#include <QLibrary>
#include <QString>
#include <mutex>
#include <optional>

#include "app/module_paths.h"

namespace shiliu {
namespace {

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
  const std::string found = FirstModuleFile(paths);
  if (found.empty()) {
    result.failure = "找不到合并模块 " SHILIU_MERGE_MODULE_FILE;
    return result;
  }
  QLibrary library(QString::fromStdString(found));
  if (!library.load()) {
    result.failure =
        "合并模块无法载入（" + LoaderReason(library.errorString().toStdString()) + "）";
    return result;
  }
  result.remux = reinterpret_cast<ShiliuRemuxToMp4>(library.resolve(kRemuxEntryName));
  if (result.remux == nullptr) result.failure = "合并模块 " + found + " 不是本程序的模块";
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
