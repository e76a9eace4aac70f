/*
 * Two helpers shared by the list page readers: unwrapping an answer's payload and turning cover
 * addresses into https ones.
 */
#include "bilibili/bili_list_page.h"

#include "bilibili/bili_answer.h"

namespace shiliu {

nlohmann::json ListPayload(std::string_view body, const char* member, BiliError* error,
                           int* apiCode) {
  const nlohmann::json answer = ParseBiliAnswer(body);
  *error = BiliAnswerError(answer, apiCode);
  return ObjectMember(answer, member);
}

std::string HttpsAddress(std::string address) {
  if (address.starts_with("//")) return "https:" + address;
  if (address.starts_with("http://")) return "https://" + address.substr(7);
  return address;
}

}  // namespace shiliu
