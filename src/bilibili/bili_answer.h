#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "bilibili/bili_error.h"

namespace shiliu {

// Reading the JSON answers of Bilibili's interfaces: {"code":0,"message":"0","data":{…}}.
// Every reader tolerates missing members and members of the wrong type.

// The parsed answer, or a discarded value when the text is not JSON or nests arrays and
// objects more than 256 deep (no answer of the site's does; the readers need not guard
// against it).
nlohmann::json ParseBiliAnswer(std::string_view body);

// The error kind of an answer: kBadAnswer when it is not a JSON object, else the kind of
// its "code" (a missing code counts as 0). The code itself goes to *apiCode.
BiliError BiliAnswerError(const nlohmann::json& answer, int* apiCode);

// Member `name` of an object as text, integer or array; the empty value otherwise.
std::string TextMember(const nlohmann::json& object, const char* name);
std::int64_t IntegerMember(const nlohmann::json& object, const char* name);
const nlohmann::json& ArrayMember(const nlohmann::json& object, const char* name);
const nlohmann::json& ObjectMember(const nlohmann::json& object, const char* name);

}  // namespace shiliu
