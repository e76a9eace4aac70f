#pragma once

#include <string>

namespace shiliu {

// The first web address in pasted text, as AllWebAddresses reads them. Empty when the
// text holds none. Every window's intake takes its link so.
std::string FirstWebAddress(const std::string& text);

}  // namespace shiliu
