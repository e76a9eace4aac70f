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

// A video entry when `height` is given, else an audio one.
inline Json DashEntry(int id, std::int64_t bandwidth, const std::string& url, int height = 0) {
  const bool video = height != 0;
  return {{"id", id},
          {"baseUrl", url},
          {"base_url", url},
          {"backupUrl", Json::array()},
          {"bandwidth", bandwidth},
          {"mimeType", video ? "video/mp4" : "audio/mp4"},
          {"codecs", video ? "avc1.64001E" : "mp4a.40.2"},
          {"width", height * 4 / 3},
          {"height", height},
          {"codecid", video ? 7 : 0}};
}

}  // namespace shiliu::test
