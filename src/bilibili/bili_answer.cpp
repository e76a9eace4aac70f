#include "bilibili/bili_answer.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace shiliu {
namespace {

const nlohmann::json& Member(const nlohmann::json& object, const char* name) {
  static const nlohmann::json kNull;
  if (!object.is_object()) return kNull;
  const auto it = object.find(name);
  return it == object.end() ? kNull : *it;
}

// Real answers nest a dozen levels; far deeper ones are no answer of the site's.
constexpr int kMostNesting = 256;

// Whether the text opens more than kMostNesting arrays and objects inside each other.
// Readers copy and walk parts of an answer recursively, so its depth must stay small.
bool NestsTooDeep(std::string_view body) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMostNesting) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

nlohmann::json ParseBiliAnswer(std::string_view body) {
  if (NestsTooDeep(body)) return nlohmann::json(nlohmann::json::value_t::discarded);
  // nlohmann's parser keeps its own stack, so deep nesting cannot exhaust ours.
  return nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
}

BiliError BiliAnswerError(const nlohmann::json& answer, int* apiCode) {
  *apiCode = 0;
  if (!answer.is_object()) return BiliError::kBadAnswer;
  const std::int64_t code = IntegerMember(answer, "code");
  if (code < std::numeric_limits<int>::min() || code > std::numeric_limits<int>::max()) {
    return BiliError::kBadAnswer;
  }
  *apiCode = static_cast<int>(code);
  return BiliErrorForCode(*apiCode);
}

std::string TextMember(const nlohmann::json& object, const char* name) {
  const nlohmann::json& value = Member(object, name);
  return value.is_string() ? value.get<std::string>() : std::string();
}

std::int64_t IntegerMember(const nlohmann::json& object, const char* name) {
  const nlohmann::json& value = Member(object, name);
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    return number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
               ? 0
               : static_cast<std::int64_t>(number);
  }
  if (value.is_number_float()) {
    const double number = value.get<double>();
    return std::isfinite(number) && std::fabs(number) < 9e15 ? static_cast<std::int64_t>(number)
                                                             : 0;
  }
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    char* end = nullptr;
    const long long number = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' ? number : 0;
  }
  return 0;
}

const nlohmann::json& ArrayMember(const nlohmann::json& object, const char* name) {
  static const nlohmann::json kEmpty = nlohmann::json::array();
  const nlohmann::json& value = Member(object, name);
  return value.is_array() ? value : kEmpty;
}

const nlohmann::json& ObjectMember(const nlohmann::json& object, const char* name) {
  static const nlohmann::json kEmpty = nlohmann::json::object();
  const nlohmann::json& value = Member(object, name);
  return value.is_object() ? value : kEmpty;
}

}  // namespace shiliu
