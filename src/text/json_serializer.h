#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace shiliu {

// Appends `value` to `out` as compact JSON without any white space: members in insertion
// order, numbers in their script text form (NaN and the infinities as null), strings with
// quote, backslash and the control and invisible formatting characters escaped and every
// other character, Chinese included, written as it is. A byte that is not valid UTF-8 is
// written as "?", so the output always reads back.
void AppendJsonText(const nlohmann::ordered_json& value, std::string& out);

}  // namespace shiliu
