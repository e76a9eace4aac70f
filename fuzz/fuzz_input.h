#pragma once

#include <cstdlib>
#include <string_view>

namespace shiliu::fuzz {

// Ends the run as a finding when a property the target checks does not hold.
inline void Check(bool condition) {
  if (!condition) std::abort();
}

// Splits off the part of the input before the next NUL byte, so one input can feed
// several readers.
inline std::string_view TakePart(std::string_view& input) {
  const size_t end = input.find('\0');
  const std::string_view part = input.substr(0, end);
  input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  return part;
}

}  // namespace shiliu::fuzz
