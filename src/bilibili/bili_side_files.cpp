/*
 * Saves one part's comments and CC subtitles beside its downloaded file, fetching through
 * BiliClient and writing each file with AtomicFile::Replace. SaveSideFiles runs SaveDanmaku, then
 * SaveSubtitles, as the choice asks. Without part ids it reports each asked-for kind as failed and
 * fetches nothing. ReadLinkedPart supplies those ids from a pasted link, and every outcome becomes
 * a SideFileReport.
 */
#include "bilibili/bili_side_files.h"

#include <optional>
#include <string>

#include "app/atomic_file.h"
#include "app/media_kinds.h"
#include "bilibili/bili_subtitles.h"
#include "bilibili/danmaku_ass.h"
#include "bilibili/danmaku_xml.h"
#include "net/url_read.h"
#include "text/deflate_body.h"

namespace shiliu {
namespace {

// The line is the media kind's own status line for success or failure.
SideFileReport Report(const MediaKind& kind, bool saved) { return {saved, kind.statusLine(saved)}; }

// A language code as part of a file name: letters, digits, "-" and "_" stay, anything
// else (a path separator among them) becomes "_".
std::string LanguageName(const std::string& language) {
  std::string name = language;
  for (char& c : name) {
    // Only ASCII letters, digits, "-" and "_" stay: "zh/CN" → "zh_CN", so a language cannot add a
    // directory to the path.
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_';
    if (!kept) c = '_';
  }
  return name;
}

}  // namespace

SideFileReport SaveDanmaku(const BiliClient& client, std::int64_t cid, const std::string& base) {
  const BiliResult<std::string> body =
      client.fetch("/x/v1/dm/list.so", {{"oid", std::to_string(cid)}}, false);
  if (!body.ok()) return Report(kDanmakuMedia, false);
  // The body comes deflate-compressed; when it cannot be inflated, nothing is written.
  const std::optional<std::string> xml = InflateBody(body.value);
  if (!xml) return Report(kDanmakuMedia, false);
  // && short-circuits: if the XML write fails, the ASS file is not written. The ASS is built from
  // the same inflated XML.
  const bool saved =
      AtomicFile::Replace(base + ".xml", *xml) &&
      AtomicFile::Replace(base + kDanmakuMedia.extension, DanmakuAss(ReadDanmakuXml(*xml)));
  return Report(kDanmakuMedia, saved);
}

SideFileReport SaveSubtitles(const BiliClient& client, const BiliPartIds& part,
                             const std::string& base) {
  BiliClient::Params params;
  // The bvid is preferred; the aid is sent only when the bvid is empty.
  if (part.bvid.empty()) {
    params.emplace_back("aid", std::to_string(part.aid));
  } else {
    params.emplace_back("bvid", part.bvid);
  }
  params.emplace_back("cid", std::to_string(part.cid));
  const BiliResult<std::string> body = client.fetch("/x/player/wbi/v2", params, true);
  if (!body.ok()) return Report(kSubtitleMedia, false);
  const BiliResult<SubtitleList> list = ReadSubtitleList(body.value);
  if (!list.ok()) return Report(kSubtitleMedia, false);
  // No tracks counts as saved, unless the list says a login is needed, which is reported as not
  // saved.
  if (list.value.tracks.empty()) {
    return list.value.needLogin ? SideFileReport{false, kSubtitlesNeedLoginLine}
                                : SideFileReport{true, kNoSubtitlesLine};
  }
  bool saved = true;
  for (const SubtitleTrack& track : list.value.tracks) {
    // Each track is fetched and written even after an earlier one failed.
    const std::optional<std::string> srt = SubtitleSrt(ReadUrlBytes(track.url, BiliHeaderText()));
    // srt and the write come before `saved` in the chain, so one failure leaves saved false for
    // good yet never skips a later track's write.
    saved = srt &&
            AtomicFile::Replace(
                base + "." + LanguageName(track.language) + kSubtitleMedia.extension, *srt) &&
            saved;
  }
  return Report(kSubtitleMedia, saved);
}

BiliResult<BiliPartIds> ReadLinkedPart(const BiliClient& client, std::string_view text) {
  BiliResult<BiliPartIds> result;
  const BiliResult<BiliLink> link = ReadVideoLink(client, text);
  if (!link.ok()) {
    result.error = link.error;
    result.apiCode = link.apiCode;
    return result;
  }
  const BiliResult<BiliVideo> video = client.video(link.value);
  if (!video.ok()) {
    result.error = video.error;
    result.apiCode = video.apiCode;
    return result;
  }
  // The link's part number picks the part's cid, while the bvid and aid come from the video's own
  // facts rather than from the link.
  result.value = {video.value.bvid, FindPage(video.value, link.value.page)->cid, video.value.aid};
  return result;
}

std::vector<SideFileReport> SaveSideFiles(const BiliClient& client, SideFileChoice choice,
                                          const BiliPartIds* part, const std::string& base) {
  std::vector<SideFileReport> reports;
  if (choice.danmaku) {
    // Reports keep the order danmaku, then subtitles.
    reports.push_back(part != nullptr ? SaveDanmaku(client, part->cid, base)
                                      : Report(kDanmakuMedia, false));
  }
  if (choice.subtitles) {
    reports.push_back(part != nullptr ? SaveSubtitles(client, *part, base)
                                      : Report(kSubtitleMedia, false));
  }
  return reports;
}

}  // namespace shiliu
