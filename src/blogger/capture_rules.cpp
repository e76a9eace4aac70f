#include "blogger/capture_rules.h"

namespace shiliu {

std::vector<int> CaptureTags(const std::string& url, const std::string& type) {
  std::vector<int> tags;
  if (type != "XHR") return tags;
  if (url.find(kProfilePathMarker) != std::string::npos) tags.push_back(kProfileTag);
  if (url.find(kWorksPagePathMarker) != std::string::npos) tags.push_back(kWorksPageTag);
  return tags;
}

}  // namespace shiliu
