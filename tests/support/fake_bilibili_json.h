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

// A video entry in codec `codecid` when `height` is given, else an audio one.
inline Json DashEntry(int id, std::int64_t bandwidth, const std::string& url, int height = 0,
                      int codecid = 7) {
  const bool video = height != 0;
  return {{"id", id},
          {"baseUrl", url},
          {"base_url", url},
          {"backupUrl", Json::array()},
          {"bandwidth", bandwidth},
          {"mimeType", video ? "video/mp4" : "audio/mp4"},
          {"codecs", video ? VideoCodecsText(codecid) : "mp4a.40.2"},
          {"width", height * 4 / 3},
          {"height", height},
          {"codecid", video ? codecid : 0}};
}

}  // namespace shiliu::test
