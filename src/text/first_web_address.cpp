#include "text/first_web_address.h"

#include "text/web_addresses.h"

namespace shiliu {

std::string FirstWebAddress(const std::string& text) {
  std::vector<std::string> addresses = AllWebAddresses(text);
  return addresses.empty() ? std::string() : std::move(addresses.front());
}

}  // namespace shiliu
