#pragma once

#include <string>

namespace shiliu {

// The first web address in pasted text: a scheme of letters (the range "A-z" as the
// pattern writes it also spans "[\]^_`"), "://", and everything up to the first ASCII
// white space. Empty when the text holds none. Every window's intake takes its link so.
std::string FirstWebAddress(const std::string& text);

}  // namespace shiliu
