/*
 * Runs once on a worker when the video window is created: it makes sure the download folder and
 * the settings file exist, copies stored options into the form's controls, and fills the history
 * list. The players' play count is set in a call posted to the UI thread. History rows are added
 * in the order LoadHistory returns them.
 */
#include "video/gui/video_state_loader.h"

#include <string>
#include <vector>

#include "app/download_folder.h"
#include "app/paths.h"
#include "app/settings_file.h"
#include "ui/form.h"
#include "video/gui/post_to_open_window.h"
#include "video/gui/video_controls.h"
#include "video/gui/video_history_list.h"
#include "video/gui/video_window.h"
#include "video/integer_text.h"
#include "video/parse_history.h"

namespace shiliu {

using namespace video_controls;

void LoadVideoWindowState(VideoWindow& window) {
  ui::Form& form = window.form();
  EnsureDownloadFolder(DownloadRoot());
  SettingsFile::EnsureDefaultContent();

  std::string playCount = SettingsFile::Read(kVideoSection, "重复播放");
  form.setText(kPlayCountEdit, playCount);
  std::string route = SettingsFile::DefaultRoute();
  // Only route "3" or "4" checks a radio; any other stored value leaves both unchecked.
  form.setChecked(kServiceRouteRadio, route == "3");
  form.setChecked(kDouyinRouteRadio, route == "4");
  form.setChecked(kVideoBox, SettingsFile::ReadFlag("视频"));
  form.setChecked(kCoverBox, SettingsFile::ReadFlag("封面"));
  form.setChecked(kMusicBox, SettingsFile::ReadFlag("音频"));
  form.setChecked(kAutoplayBox, SettingsFile::ReadFlag("自动播放"));
  const StreamPreference streams = SettingsFile::BilibiliStreamPreference();
  form.setText(kQualityChooser, QualityCapName(streams.quality));
  form.setText(kCodecChooser, VideoCodecName(streams.codec));
  // The players belong to the UI thread; they keep a count given before they are created.
  PostToOpenWindow(form, [&window, count = IntegerOfText(playCount)] {
    window.portraitPlayer().setPlayCount(count);
    window.landscapePlayer().setPlayCount(count);
  });

  std::vector<VideoRecord> history = LoadHistory();
  for (size_t i = 0; i < history.size(); ++i) {
    // Numbers follow load order: the first loaded record gets 1, the next 2.
    VideoHistoryList::AddRow(form, history[i], static_cast<int>(i) + 1);
  }
}

}  // namespace shiliu
