#pragma once

#include <string>

namespace shiliu {

// The welcome page the home window's browser shows at start: 22 lines joined by CR LF,
// no line break after the last, encoded in GBK (908 bytes).
std::string WelcomePageBytes();

}  // namespace shiliu
