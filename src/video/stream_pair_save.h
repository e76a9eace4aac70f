#pragma once

#include <functional>
#include <string>

#include "app/media_kinds.h"
#include "download/download_job.h"
#include "video/media_download.h"
#include "video/stream_files.h"
#include "video/video_record.h"

namespace shiliu {

// Fetches one address into the file at `path`, for the item `item` of the save ("视频" for
// both streams of a merge), and tells how it ended; the result's path is the file that
// holds the whole resource: `path`, or the file of an earlier run that the download found
// complete or continued. A failed fetch leaves no empty file (a partial one stays for a
// later resume).
using StreamFetch = std::function<DownloadResult(const std::string& url, const std::string& path,
                                                 const MediaKind& item)>;

// Copies a video-only and an audio-only file into one MP4 at `out` without re-encoding;
// empty text on success, else why not (and `out` as it was before).
using StreamMerge = std::function<std::string(const std::string& video, const std::string& audio,
                                              const std::string& out)>;

// What saving a result whose picture and sound come as two streams produced: the status
// lines (every failure line, then every success line, as the detail label shows them),
// the playable video file when one was saved, and how each item ended (Failed for one
// that was not asked for or had no address; Cancelled when a fetch it needed was).
struct StreamPairReport {
  std::string failures;
  std::string successes;
  std::string videoFile;  // the merged (or single-file) ".mp4"; empty when none was saved
  DownloadEnd video = DownloadEnd::Failed;
  DownloadEnd cover = DownloadEnd::Failed;
  DownloadEnd music = DownloadEnd::Failed;
  std::string Lines() const { return failures + successes; }
};

// Saves a result whose video label holds a video-only stream and whose music label holds
// its audio stream (music empty: the video is one ordinary MP4), as `selection` asks:
// "视频" is the merged MP4 (base + ".mp4"), "音乐" the audio stream as base + ".m4a",
// "封面" the cover as base + ".jpg". The streams of a merge are downloaded into the stream
// files that `tags` name (stream_files.h; no tags for a base that only one save uses, as
// a stamped one), the audio into the music file instead when "音乐" is asked for too (it
// is fetched once). Once the merged file is whole, every
// stream file of base is removed, those of streams an earlier save chose included; when
// the merge fails they stay, the line says so, and a merged file that was already there
// stays as it was. A merged file already at base + ".mp4" with no stream file beside it
// is whole (a merge writes its file whole or not at all): it is kept as it is and counts
// as already present. The success line of a video saved now ends in the record's
// streamName ("【 视 频 】：下载成功！1080P 高清 · AVC"). Failure lines come before success lines, as for every other
// download. Blocks; run it on a worker thread.
StreamPairReport SaveStreamPair(const VideoRecord& shown, const MediaSelection& selection,
                                const std::string& base, const StreamFetch& fetch,
                                const StreamMerge& merge, const StreamTags& tags = {});

// Whether a merged file at base + ".mp4" is whole: it is there and no stream file of an
// unfinished merge (StreamFilesOf) is left beside it (a merge writes its file whole or
// not at all).
bool MergedVideoSaved(const std::string& base);

// The stream merge of the program (MergeStreams) as a StreamMerge.
std::string MergeStreamFiles(const std::string& video, const std::string& audio,
                             const std::string& out);

// The line of a merge that failed while both stream files were kept.
inline constexpr char kMergeFailedLine[] =
    "【 视 频 】：合并失败！已保留视频流和音频流文件(.m4s/.m4a)";

}  // namespace shiliu
