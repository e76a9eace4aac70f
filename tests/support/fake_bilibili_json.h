#pragma once

// The JSON answers of the fake Bilibili (fake_bilibili_site.cpp, fake_bilibili_lists.cpp).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "support/test_server.h"

namespace shiliu::test {

using Json = nlohmann::ordered_json;

inline void Answer(httplib::Response& res, const Json& body) {
  res.set_content(body.dump(), "application/json; charset=utf-8");
}

inline Json Refusal(int code, const char* message) {
  return {{"code", code}, {"message", message}, {"ttl", 1}};
}

// The "codecs" text of a video codec id (7 AVC, 12 HEVC, 13 AV1) as the site writes it.
inline const char* VideoCodecsText(int codecid) {
  if (codecid == 12) return "hev1.1.6.L120.90";
  if (codecid == 13) return "av01.0.08M.08.0.110.01.01.01.0";
  return "avc1.64001E";
}

// A video entry in codec `codecid` when `height` is given, else an audio one, with every
// field a real entry has in both spellings: a mirror address (on a host that does not
// answer, as mirrors are not asked first), the frame rate as text and the segment index.
inline Json DashEntry(int id, std::int64_t bandwidth, const std::string& url, int height = 0,
                      int codecid = 7) {
  const bool video = height != 0;
  const Json mirrors = {"https://upos-sz-mirrorcos.invalid/upgcxcode/" +
                        url.substr(url.rfind('/') + 1) + "?e=ig8euxZM2rNcNbdlhoNvNC8BqJIzNbfq"};
  return {{"id", id},
          {"baseUrl", url},
          {"base_url", url},
          {"backupUrl", mirrors},
          {"backup_url", mirrors},
          {"bandwidth", bandwidth},
          {"mimeType", video ? "video/mp4" : "audio/mp4"},
          {"mime_type", video ? "video/mp4" : "audio/mp4"},
          {"codecs", video ? VideoCodecsText(codecid) : "mp4a.40.2"},
          {"width", height * 4 / 3},
          {"height", height},
          {"frameRate", video ? "30.000" : ""},
          {"frame_rate", video ? "30.000" : ""},
          {"sar", video ? "1:1" : ""},
          {"startWithSap", 1},
          {"start_with_sap", 1},
          {"SegmentBase", {{"Initialization", "0-991"}, {"indexRange", "992-1203"}}},
          {"segment_base", {{"initialization", "0-991"}, {"index_range", "992-1203"}}},
          {"codecid", video ? codecid : 0}};
}

}  // namespace shiliu::test
