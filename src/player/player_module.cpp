#include "player/player_module.h"

#include <QPluginLoader>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "app/module_paths.h"
#include "player/unavailable_player_engine.h"

namespace shiliu {
namespace {

struct ModuleState {
  std::optional<std::vector<std::string>> paths;  // unset: the default places
  std::optional<PlayerModuleLoad> load;           // unset: not tried with these paths
};

ModuleState& State() {
  static ModuleState state;
  return state;
}

}  // namespace

PlayerModuleLoad LoadPlayerModule(const std::vector<std::string>& paths) {
  PlayerModuleLoad result;
  const std::string found = FirstModuleFile(paths);
  if (found.empty()) {
    result.failure = "找不到播放模块 " SHILIU_PLAYER_MODULE_FILE;
    return result;
  }
  QPluginLoader loader(QString::fromStdString(found));
  QObject* root = loader.instance();
  result.factory = qobject_cast<PlayerEngineFactory*>(root);
  if (root == nullptr)
    result.failure = "播放模块无法载入（" + LoaderReason(loader.errorString().toStdString()) + "）";
  else if (result.factory == nullptr)
    result.failure = "播放模块 " + found + " 不是本程序的模块";
  return result;
}

void SetPlayerModulePaths(std::vector<std::string> paths) {
  ModuleState& state = State();
  state.paths = std::move(paths);
  state.load.reset();
}

std::unique_ptr<PlayerEngine> MakePlayerEngine() {
  ModuleState& state = State();
  if (!state.load) {
    state.load =
        LoadPlayerModule(state.paths ? *state.paths : ModulePaths(SHILIU_PLAYER_MODULE_FILE));
    if (!state.load->factory) qWarning("视频无法播放：%s", state.load->failure.c_str());
  }
  if (state.load->factory) return state.load->factory->createEngine();
  return std::make_unique<UnavailablePlayerEngine>();
}

}  // namespace shiliu
