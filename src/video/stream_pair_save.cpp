#include "video/stream_pair_save.h"

#include <filesystem>
#include <system_error>

#include "app/media_kinds.h"

namespace shiliu {
namespace {

constexpr char kAudioExtension[] = ".m4a";
constexpr char kVideoStreamExtension[] = ".video.m4s";
constexpr char kAudioStreamExtension[] = ".audio.m4s";

void Remove(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(std::filesystem::u8path(path), ignored);
}

}  // namespace

StreamPairReport SaveStreamPair(const VideoRecord& shown, const MediaSelection& selection,
                                const std::string& base, const StreamFetch& fetch,
                                const StreamMerge& merge) {
  StreamPairReport report;
  auto add = [&report](bool saved, const std::string& line, const char* lineEnd) {
    (saved ? report.successes : report.failures) += line + lineEnd;
  };
  const bool takeVideo = selection.video || selection.requested == 1;
  const bool takeCover = (selection.cover && !shown.coverUrl.empty()) || selection.requested == 2;
  const bool takeMusic = (selection.music && !shown.musicUrl.empty()) || selection.requested == 3;
  const bool separateAudio = !shown.musicUrl.empty();

  // The audio stream serves both the "音乐" file and the merge; it is fetched once.
  std::string musicFile;
  if (takeMusic) musicFile = fetch(shown.musicUrl, base + kAudioExtension);

  if (takeVideo) {
    const std::string videoPath = base + kVideoMedia.extension;
    if (!separateAudio) {
      report.videoFile = fetch(shown.videoUrl, videoPath);
      const bool saved = !report.videoFile.empty();
      add(saved, kVideoMedia.statusLine(saved), "\r\n");
    } else {
      const std::string audioStream =
          takeMusic ? musicFile : fetch(shown.musicUrl, base + kAudioStreamExtension);
      const std::string videoStream =
          audioStream.empty() ? std::string() : fetch(shown.videoUrl, base + kVideoStreamExtension);
      if (videoStream.empty()) {
        add(false, kVideoMedia.failedLine, "\r\n");
      } else if (!merge(videoStream, audioStream, videoPath).empty()) {
        Remove(videoPath);
        add(false, kMergeFailedLine, "\r\n");
      } else {
        Remove(videoStream);
        if (!takeMusic) Remove(audioStream);
        report.videoFile = videoPath;
        add(true, kVideoMedia.savedLine, "\r\n");
      }
    }
  }
  if (takeCover) {
    const bool saved = !fetch(shown.coverUrl, base + kCoverMedia.extension).empty();
    add(saved, kCoverMedia.statusLine(saved), "\r\n");
  }
  if (takeMusic) add(!musicFile.empty(), kMusicMedia.statusLine(!musicFile.empty()), "");
  return report;
}

}  // namespace shiliu
