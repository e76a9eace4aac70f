/*
 * Saves a result whose video may arrive as separate video and audio streams. Downloads go through
 * the given fetch and merging through the given merge. After a good merge every stream file is
 * removed, and each medium's end and status line are recorded. The audio stream is fetched at most
 * once and shared by the music file and the merge. Lines keep the order video, cover, music.
 */
#include "video/stream_pair_save.h"

#include <filesystem>
#include <system_error>

#include "media/stream_merge.h"
#include "video/stream_files.h"

namespace shiliu {
namespace {

bool IsFile(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(std::filesystem::u8path(path), ignored);
}

void Remove(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(std::filesystem::u8path(path), ignored);
}

// Failed, unless the fetch it failed on was stopped.
DownloadEnd FailedEnd(const DownloadResult& fetched) {
  return fetched.end == DownloadEnd::Cancelled ? DownloadEnd::Cancelled : DownloadEnd::Failed;
}

}  // namespace

bool MergedVideoSaved(const std::string& base) {
  // A video file beside leftover stream files is not taken as a finished merge, so the merge is
  // done again.
  return IsFile(base + kVideoMedia.extension) && StreamFilesOf(base).empty();
}

std::string MergeStreamFiles(const std::string& video, const std::string& audio,
                             const std::string& out) {
  const MergeOutcome outcome = MergeStreams(video, audio, out);
  if (outcome.ok) return {};
  // Empty means success. A failure always returns a non-empty text, a generic one when the merger
  // gave none.
  return outcome.error.empty() ? std::string("merge failed") : outcome.error;
}

StreamPairReport SaveStreamPair(const VideoRecord& shown, const MediaSelection& selection,
                                const std::string& base, const StreamFetch& fetch,
                                const StreamMerge& merge, const StreamTags& tags) {
  StreamPairReport report;
  auto add = [&report](bool saved, const std::string& line, const char* lineEnd) {
    (saved ? report.successes : report.failures) += line + lineEnd;
  };
  const bool takeVideo = selection.video || selection.requested == 1;
  const bool takeCover = (selection.cover && !shown.coverUrl.empty()) || selection.requested == 2;
  const bool takeMusic = (selection.music && !shown.musicUrl.empty()) || selection.requested == 3;
  // A music address means the video comes as separate streams to merge. Without one, the video
  // address is a whole file.
  const bool separateAudio = !shown.musicUrl.empty();
  // A video saved now names the stream it came from; one found saved before does not.
  const std::string savedVideoLine = kVideoMedia.savedLine + shown.streamName;

  // The audio stream serves both the "音乐" file and the merge; it is fetched once.
  DownloadResult music;
  // Fetched before the video because the merge may reuse it, though its status line is still added
  // last. The file is base + ".m4a", not a stream file.
  if (takeMusic) music = fetch(shown.musicUrl, base + kAudioStreamExtension, kMusicMedia);

  if (takeVideo) {
    const std::string videoPath = base + kVideoMedia.extension;
    const std::string videoStreamPath = VideoStreamFile(base, tags.video);
    const std::string audioStreamPath = AudioStreamFile(base, tags.audio);
    if (!separateAudio) {
      const DownloadResult whole = fetch(shown.videoUrl, videoPath, kVideoMedia);
      if (whole.succeeded()) report.videoFile = whole.path;
      report.video = whole.succeeded() ? whole.end : FailedEnd(whole);
      add(whole.succeeded(),
          whole.succeeded() ? savedVideoLine : std::string(kVideoMedia.failedLine), "\r\n");
    } else if (MergedVideoSaved(base)) {
      report.videoFile = videoPath;
      report.video = DownloadEnd::AlreadyPresent;
      add(true, kVideoMedia.savedLine, "\r\n");
    } else {
      // When music was taken, the ".m4a" download also serves as the merge input. Otherwise the
      // audio goes to its own stream file.
      const DownloadResult audioStream =
          takeMusic ? music : fetch(shown.musicUrl, audioStreamPath, kVideoMedia);
      // The video stream is fetched only after the audio succeeded. Otherwise the audio result
      // stands in, so its failure or cancellation is reported as the video's.
      const DownloadResult videoStream = audioStream.succeeded()
                                             ? fetch(shown.videoUrl, videoStreamPath, kVideoMedia)
                                             : audioStream;
      if (!videoStream.succeeded()) {
        report.video = FailedEnd(videoStream);
        add(false, kVideoMedia.failedLine, "\r\n");
      } else if (!merge(videoStream.path, audioStream.path, videoPath).empty()) {
        add(false, kMergeFailedLine, "\r\n");
      } else {
        // Removes the stream files of every tag, not only the pair just merged.
        for (const std::string& file : StreamFilesOf(base)) Remove(file);
        report.videoFile = videoPath;
        report.video = DownloadEnd::Completed;
        add(true, savedVideoLine, "\r\n");
      }
    }
  }
  if (takeCover) {
    const DownloadResult cover = fetch(shown.coverUrl, base + kCoverMedia.extension, kCoverMedia);
    report.cover = cover.succeeded() ? cover.end : FailedEnd(cover);
    add(cover.succeeded(), kCoverMedia.statusLine(cover.succeeded()), "\r\n");
  }
  if (takeMusic) {
    report.music = music.succeeded() ? music.end : FailedEnd(music);
    // The music line ends without a line break, as in MediaDownloadReport.
    add(music.succeeded(), kMusicMedia.statusLine(music.succeeded()), "");
  }
  return report;
}

}  // namespace shiliu
