#pragma once

namespace shiliu {

class VideoWindow;

// LoadVideoWindowState, run on a worker when the video window is created: makes sure
// DownloadRoot and the settings file exist (a new file gets the default content), sets
// the option controls and both players' play count from the settings, and fills the
// history list with the stored results, newest on top, numbered from 1 at the bottom.
void LoadVideoWindowState(VideoWindow& window);

}  // namespace shiliu
