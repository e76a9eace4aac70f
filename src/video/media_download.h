#pragma once

#include <string>
#include <vector>

#include "app/media_job.h"
#include "video/video_record.h"

namespace shiliu {

// What a download run of the shown result saves: the option boxes, and the kind the last
// "下" button asked for (RequestedDownload: 0 none, 1 video, 2 cover, 3 music), which
// stays in force for every later run until another button changes it. Danmaku and
// subtitles are saved of videos resolved on Bilibili only (bili_side_files.h).
struct MediaSelection {
  bool video = false;
  bool cover = false;
  bool music = false;
  int requested = 0;
  bool danmaku = false;
  bool subtitles = false;
};

// The files a run of the shown result saves, in the order video (".mp4", or the
// pictures of an image post, PictureJobs), cover
// (".jpg"), music (".mp3"), as the selection asks, straight into `folder` (DownloadRoot,
// ending in "/"). All files of one run share one base, StampedFileBase(title). Cover and
// music are taken from the boxes only when their address is known; the video always.
// A medium saved by an earlier run is found through the folder's download record and not
// fetched again (StampedMediaJob).
std::vector<MediaJob> ShownMediaJobs(const VideoRecord& shown, const MediaSelection& selection,
                                     const std::string& folder);

// The lines one download run adds to the detail label: every failure line, then every
// success line. Video and cover lines end in a line break and the music line does not,
// so the label reads exactly as the window always has. The pictures of an image post
// (kPictureMedia) give one line together, PicturesLine, in place of the video line.
class MediaDownloadReport {
 public:
  void add(const MediaKind& kind, bool saved);
  std::string Lines() const;

 private:
  std::string m_failures;
  std::string m_successes;
  int m_pictures = 0;
  int m_savedPictures = 0;
};

}  // namespace shiliu
