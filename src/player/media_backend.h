#pragma once

namespace shiliu {

// Makes Qt Multimedia use its GStreamer backend. The ffmpeg backend crashes on machines
// without a sound device and ignores the play count, so the program must not end up on
// it. Call before the first player is made (best: first thing in main, before the
// QApplication). A backend already named in QT_MEDIA_BACKEND is left as it is.
void PreferGStreamerBackend();

}  // namespace shiliu
