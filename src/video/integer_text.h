#pragma once

#include <string_view>

namespace shiliu {

// The whole number a text starts with, as a typed count or a stored cell reads: white
// space and one sign allowed in front, digits up to the first other character; 0 when
// there are no digits. Values beyond the int range are clamped.
int IntegerOfText(std::string_view text);

}  // namespace shiliu
