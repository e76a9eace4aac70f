#include "video/service_extraction.h"

#include "text/json_document.h"
#include "text/text_utils.h"

namespace shiliu {

namespace {

// A JSON text whose top-level value is an object starts with "{" after white space.
bool IsJsonObjectText(std::string_view text) {
  size_t start = text.find_first_not_of(" \t\r\n");
  return start != std::string_view::npos && text[start] == '{';
}

}  // namespace

std::string ServiceRequestAddress(std::string_view base, std::string_view route,
                                  std::string_view link) {
  std::string address(base);
  address += route;
  address += "?url=";
  address += link;
  address += "/";
  return address;
}

ServiceAnswer ReadServiceAnswer(std::string_view body, std::string_view route) {
  ServiceAnswer answer;
  answer.answerText = Utf8ToGbk(body);
  if (answer.answerText.empty()) return answer;
  JsonDocument document;
  // An answer that is no JSON object (an error page of a proxy, say) carries no
  // result; publishing it would show an empty "success".
  if (!IsJsonObjectText(answer.answerText) || !document.Parse(answer.answerText)) return answer;
  if (document.GetText("code") == "1") return answer;
  answer.ok = true;
  answer.record.title = document.GetText("title");
  answer.record.videoUrl = document.GetText("url");
  if (route == kBilibiliServiceRoute) answer.record.coverUrl = document.GetText("videocoverurl");
  return answer;
}

}  // namespace shiliu
