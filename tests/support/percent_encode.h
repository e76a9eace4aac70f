#pragma once

#include <string>

namespace shiliu::test {

// Percent-encodes every byte but ASCII letters, digits and -_.!~*'(), with upper-case
// hex digits, as the sites encode the data embedded in their pages.
std::string PercentEncode(const std::string& text);

}  // namespace shiliu::test
