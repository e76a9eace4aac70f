#pragma once

#include <istream>
#include <string>
#include <vector>

namespace shiliu::cli {

// The links of the command line in order, each "-" replaced by the lines of `in` (blank
// lines and the spaces around a line left out).
std::vector<std::string> ExpandLinks(const std::vector<std::string>& arguments, std::istream& in);

}  // namespace shiliu::cli
