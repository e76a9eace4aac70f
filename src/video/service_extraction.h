#pragma once

#include <string>
#include <string_view>

#include "video/video_record.h"

namespace shiliu {

// The parsing service's route for Bilibili links, the only one the window uses.
inline constexpr std::string_view kBilibiliServiceRoute = "bzspjx";

// The header line of the request to the parsing service.
inline constexpr std::string_view kServiceUserAgentLine =
    "User-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like "
    "Gecko) Chrome/115.0.0.0 Safari/537.36 Edg/115.0.1901.203";

// Request address: the service's base URL (ending in "/api/"), the route, "?url=", the
// link exactly as the user copied it (the service expects it unencoded) and "/".
std::string ServiceRequestAddress(std::string_view base, std::string_view route,
                                  std::string_view link);

// The service's answer read into a result. `ok` is false when the answer is empty, is not
// a JSON object, or says "code" 1 (as number or text); then `answerText` is what the user
// is shown. A JSON answer with any other code, or none, is a result, even when members
// are missing (their fields stay empty). The cover is taken only on the Bilibili route.
struct ServiceAnswer {
  bool ok = false;
  VideoRecord record;
  std::string answerText;
};

// Reads the service's answer (UTF-8 body bytes) for the given route.
ServiceAnswer ReadServiceAnswer(std::string_view body, std::string_view route);

}  // namespace shiliu
