#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bilibili/bili_error.h"
#include "bilibili/stream_preference.h"

namespace shiliu {

// One stream entry of a playurl answer: a DASH video or audio track, or a durl file.
struct BiliStream {
  int id = 0;  // quality: 16 360P … 80 1080P, 112 1080P+, 120 4K …; audio 30216…
  std::int64_t bandwidth = 0;  // bits per second
  int codecid = 0;             // video codec: 7 AVC, 12 HEVC, 13 AV1
  std::string codecs;          // "avc1.640032", "mp4a.40.2", "fLaC", "ec-3"
  int width = 0;
  int height = 0;
  std::string url;                   // "baseUrl" (DASH) or "url" (durl)
  std::vector<std::string> backups;  // "backupUrl" / "backup_url" mirrors
};

// The streams of one playurl answer.
struct BiliStreamSet {
  std::vector<BiliStream> videos;  // dash.video
  std::vector<BiliStream> audios;  // dash.audio
  std::vector<BiliStream> flac;    // dash.flac.audio (Hi-Res), when present
  std::vector<BiliStream> dolby;   // dash.dolby.audio, when present
  std::vector<BiliStream> durl;    // durl: whole files holding picture and sound
  std::int64_t durationMs = 0;     // "timelength"
};

// What to download for one part: a video-only and an audio-only stream to merge, or one
// whole file (durl) that already holds both.
struct BiliStreamChoice {
  BiliStream video;
  BiliStream audio;  // empty url for a whole file, or a DASH answer without sound
  bool wholeFile = false;
};

// Reads a playurl answer (UTF-8 JSON). A "code" other than 0 gives its error kind, and
// so does a success answer that carries only "v_voucher" (kAccessDenied: the signature
// was refused). An answer with neither "dash" nor "durl" is kNoStream.
BiliResult<BiliStreamSet> ReadPlayurlAnswer(std::string_view body);

// What `preference` takes of a stream set. The DASH video: of the qualities at or below
// the preference's cap (HighestQualityId) the highest, HDR (125) and Dolby Vision (126)
// only without a cap and with HEVC chosen, as only HEVC carries them well; when no
// quality is at or below the cap, the lowest one offered. Of that quality the stream in
// the chosen codec, else in the next one of its order (AVC: HEVC, AV1; HEVC: AVC, AV1;
// AV1: HEVC, AVC), then the highest bandwidth. The sound: the best of flac, then dolby,
// then the audio with the highest bandwidth. Without DASH video, the first durl file.
// kNoStream when there is nothing to take.
BiliResult<BiliStreamChoice> ChooseStreams(const BiliStreamSet& streams,
                                           const StreamPreference& preference);

// What tells a chosen stream from the others of its part, for naming its file: the
// quality id, and for a video the codec ("80-avc", "120-hevc", "64-av1"; a codec not
// known here by its codecid, "80-14"); an audio stream (no codecid) by its id alone,
// "30280".
std::string StreamTag(const BiliStream& stream);

}  // namespace shiliu
