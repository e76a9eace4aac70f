#include "text/json_document.h"

#include <climits>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string_view>

#include "text/ecma_number.h"
#include "text/json_path.h"
#include "text/json_serializer.h"
#include "text/text_utils.h"
#include "text/utf8_scan.h"

namespace shiliu {
namespace {

using Json = nlohmann::ordered_json;

// Whether the character at `pos` follows an odd number of backslashes. A quote opens every
// string, so the run always ends inside the text.
bool EscapedByBackslashes(std::string_view text, size_t pos) {
  size_t start = pos;
  while (text[start - 1] == '\\') --start;
  return (pos - start) % 2 == 1;
}

// Whether no array or object in `text` is nested deeper than `maxDepth`. Strings are
// skipped the way the JSON grammar reads them; on text that is not JSON the count may be
// off, but only past the point where the parser stops anyway.
bool NestingWithin(std::string_view text, size_t maxDepth) {
  size_t depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      // Jump to the closing quote: the next one not escaped by an odd run of backslashes.
      do {
        const void* quote = std::memchr(text.data() + i + 1, '"', text.size() - i - 1);
        if (quote == nullptr) return true;
        i = static_cast<size_t>(static_cast<const char*>(quote) - text.data());
      } while (EscapedByBackslashes(text, i));
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

// Follows the first `count` steps from `root`; nullptr as soon as one names nothing.
template <class Value>
Value* Walk(Value* root, const std::vector<JsonPathStep>& steps, size_t count) {
  Value* current = root;
  for (size_t i = 0; i < count && current != nullptr; ++i) {
    const JsonPathStep& step = steps[i];
    if (step.isIndex) {
      current =
          current->is_array() && step.index < current->size() ? &(*current)[step.index] : nullptr;
    } else if (current->is_object()) {
      const auto it = current->find(step.name);
      current = it != current->end() ? &*it : nullptr;
    } else {
      current = nullptr;
    }
  }
  return current;
}

void AppendTextForm(const Json& value, std::string& out) {
  switch (value.type()) {
    case Json::value_t::string:
      out += value.get_ref<const std::string&>();
      break;
    case Json::value_t::array: {
      bool first = true;
      for (const Json& element : value) {
        if (!first) out += ',';
        first = false;
        AppendTextForm(element, out);
      }
      break;
    }
    case Json::value_t::object:
      out += "[object Object]";
      break;
    case Json::value_t::boolean:
      out += value.get<bool>() ? "true" : "false";
      break;
    case Json::value_t::number_integer:
      out += std::to_string(value.get<int64_t>());
      break;
    case Json::value_t::number_unsigned:
      out += std::to_string(value.get<uint64_t>());
      break;
    case Json::value_t::number_float:
      out += EcmaNumberToString(value.get<double>());
      break;
    default:  // null
      break;
  }
}

}  // namespace

JsonDocument::JsonDocument() : m_root(std::make_unique<Json>(Json::object())) {}

JsonDocument::JsonDocument(std::unique_ptr<Json> root) : m_root(std::move(root)) {}

JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

bool JsonDocument::Parse(const std::string& text) {
  // A zero byte ends the text, as it ends every text handed over as a C string; the JSON
  // library would stop reading there too, so the depth check must not look beyond it.
  const std::string_view json = std::string_view(text).substr(0, text.find('\0'));
  m_root.reset();
  if (json.empty()) return false;
  if (!NestingWithin(json, kMaxDepth)) {
    m_root = std::make_unique<Json>();
    return false;
  }
  m_root = std::make_unique<Json>(Json::parse(json.begin(), json.end(), nullptr, false));
  if (m_root->is_discarded()) *m_root = nullptr;
  return !m_root->is_null();
}

void JsonDocument::Clear() { m_root = std::make_unique<Json>(Json::object()); }

std::string JsonDocument::ToText() const {
  std::string text;
  if (m_root) AppendJsonText(*m_root, text);
  return text;
}

std::string JsonDocument::GetText(const std::string& path) const {
  const Json* value = find(path);
  if (value == nullptr) return {};
  std::string text;
  AppendTextForm(*value, text);
  return Utf8ToGbk(text);
}

int JsonDocument::GetCount(const std::string& path) const {
  const Json* value = find(path);
  if (value == nullptr || !value->is_array()) return 0;
  return value->size() > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(value->size());
}

JsonDocument JsonDocument::GetMember(const std::string& path) const {
  const Json* value = find(path);
  return JsonDocument(value != nullptr ? std::make_unique<Json>(*value) : nullptr);
}

bool JsonDocument::AppendText(const std::string& text, const std::string& path) {
  const auto steps = ParseJsonPath(path);
  // The step limit keeps the tree within kMaxDepth + 1 levels however often this is called.
  if (!m_root || !steps || steps->empty() || steps->size() > kMaxDepth) return false;
  Json* parent = Walk(m_root.get(), *steps, steps->size() - 1);
  if (parent == nullptr) return false;

  const JsonPathStep& last = steps->back();
  Json* place = nullptr;
  if (last.isIndex && parent->is_array() && last.index <= parent->size()) {
    if (last.index == parent->size()) parent->push_back(nullptr);
    place = &(*parent)[last.index];
  } else if (!last.isIndex && parent->is_object() && IsValidUtf8(last.name)) {
    place = &(*parent)[last.name];
  } else {
    return false;
  }
  if (!place->is_array()) *place = Json::array();
  place->push_back(text);
  return true;
}

const Json* JsonDocument::find(const std::string& path) const {
  if (!m_root) return nullptr;
  const auto steps = ParseJsonPath(path);
  return steps ? Walk<const Json>(m_root.get(), *steps, steps->size()) : nullptr;
}

}  // namespace shiliu
