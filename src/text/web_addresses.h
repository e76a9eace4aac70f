#pragma once

#include <string>
#include <vector>

namespace shiliu {

// Every web address in pasted text, in the order they stand, each once: a scheme of
// letters (the range "A-z" as the pattern writes it also spans "[\]^_`"), "://", and
// everything up to the next ASCII white space. Empty when the text holds none.
std::vector<std::string> AllWebAddresses(const std::string& text);

}  // namespace shiliu
