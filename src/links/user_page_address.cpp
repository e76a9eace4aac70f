#include "links/user_page_address.h"

namespace shiliu {

std::string UserPageAddress(std::string_view site, std::string_view secUid) {
  while (!site.empty() && site.back() == '/') site.remove_suffix(1);
  return std::string(site) + "/user/" + std::string(secUid);
}

}  // namespace shiliu
