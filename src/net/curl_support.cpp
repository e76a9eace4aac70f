#include "net/curl_support.h"

#include "net/curl_loader.h"

#include <unistd.h>

#include <cstdlib>

namespace shiliu {
namespace {

// Where Debian keeps the system's trusted certificates, one hashed file each.
constexpr const char* kSystemCaDirectory = "/etc/ssl/certs";

}  // namespace

CurlEasy NewCurlEasy() {
  // curl_global_init is not safe to race with itself; a function-local static runs it
  // exactly once even when several workers start their first transfer together.
  static const CURLcode initResult = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (initResult != CURLE_OK) return nullptr;
  return CurlEasy(curl_easy_init());
}

std::string NoCurlEasyReason() {
  const std::string& loadFailure = CurlLoadFailure();
  return loadFailure.empty() ? "无法初始化网络" : loadFailure;
}

void ApplyCommonOptions(CURL* handle) {
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  // With a CA file of its own, libcurl would stop using the default bundle; the system
  // directory keeps the system's authorities trusted beside the extra file.
  const char* extraCaFile = std::getenv("SSL_CERT_FILE");
  if (extraCaFile != nullptr && *extraCaFile != '\0' && ::access(extraCaFile, R_OK) == 0) {
    curl_easy_setopt(handle, CURLOPT_CAINFO, extraCaFile);
    curl_easy_setopt(handle, CURLOPT_CAPATH, kSystemCaDirectory);
  }
}

CurlList MakeHeaderList(const std::vector<std::string>& lines) {
  curl_slist* list = nullptr;
  for (const auto& line : lines) {
    curl_slist* extended = curl_slist_append(list, line.c_str());
    if (extended == nullptr) break;
    list = extended;
  }
  return CurlList(list);
}

}  // namespace shiliu
