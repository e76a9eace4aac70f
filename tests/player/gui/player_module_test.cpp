#include "player/player_module.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <QtGlobal>
#include <fstream>
#include <string>
#include <vector>

#include "player/player_control.h"
#include "support/gui/built_player_module.h"
#include "support/temp_dir.h"

namespace shiliu {
namespace {

// Each case points the players at another module path and restores the build tree's.
// Warnings are recorded while a case runs.
class PlayerModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s_warnings.clear();
    m_previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString& message) {
          if (type == QtWarningMsg) s_warnings.push_back(message.toStdString());
        });
  }
  void TearDown() override {
    qInstallMessageHandler(m_previous);
    test::UseBuiltPlayerModule();
  }

  QtMessageHandler m_previous = nullptr;
  static inline std::vector<std::string> s_warnings;
};

TEST_F(PlayerModuleTest, FailureSaysWhyForAMissingOrForeignFile) {
  test::TempDir dir;
  const std::string notALibrary = (dir.path() / "libshiliu_player.so").string();
  std::ofstream(notALibrary) << "not a library";
  const struct {
    std::string path;
    std::string failureStart;
  } cases[] = {
      {(dir.path() / "missing.so").string(), "找不到播放模块 "},
      {notALibrary, "播放模块无法载入（"},
  };
  for (const auto& c : cases) {
    const PlayerModuleLoad load = LoadPlayerModule({c.path});
    EXPECT_EQ(load.factory, nullptr) << c.path;
    EXPECT_EQ(load.failure.rfind(c.failureStart, 0), 0u) << load.failure;
  }
}

TEST_F(PlayerModuleTest, FirstExistingPathGivesEngines) {
  const PlayerModuleLoad load =
      LoadPlayerModule({"/nonexistent/libshiliu_player.so", SHILIU_PLAYER_MODULE_PATH});
  ASSERT_NE(load.factory, nullptr) << load.failure;
  EXPECT_NE(load.factory->createEngine(), nullptr);
}

TEST_F(PlayerModuleTest, WithoutTheModulePlayersReportUnplayableAndWindowsGoOn) {
  SetPlayerModulePaths({"/nonexistent/libshiliu_player.so"});
  EXPECT_TRUE(s_warnings.empty());
  QWidget window;
  window.resize(400, 300);
  window.show();
  PlayerControl player;
  player.create(&window, QRect(0, 0, 160, 120));
  player.show();
  EXPECT_FALSE(player.isShown());
  EXPECT_TRUE(window.findChildren<QWidget*>().isEmpty());
  EXPECT_EQ(player.status(), PlayerControl::kStoppedText);

  EXPECT_EQ(player.setPlayCount(0), 1);
  player.setUrl("http://127.0.0.1:1/clip.mp4");
  EXPECT_EQ(player.url(), "http://127.0.0.1:1/clip.mp4");
  EXPECT_EQ(player.status(), "无法播放");
  player.stop();
  EXPECT_EQ(player.status(), PlayerControl::kStoppedText);
  player.setUrl("");
  EXPECT_EQ(player.status(), PlayerControl::kStoppedText);

  // The reason was logged once, when the first player tried the module; the next player
  // neither tries again nor repeats it.
  ASSERT_EQ(s_warnings.size(), 1u);
  EXPECT_NE(s_warnings.front().find("找不到播放模块"), std::string::npos) << s_warnings.front();
  PlayerControl second;
  second.setUrl("http://127.0.0.1:1/clip.mp4");
  EXPECT_EQ(second.status(), "无法播放");
  EXPECT_EQ(s_warnings.size(), 1u);
}

}  // namespace
}  // namespace shiliu
