#include "text/json_serializer.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "text/ecma_number.h"

namespace shiliu {
namespace {

// Characters written as \uXXXX besides the ASCII controls: C1 controls, soft hyphen and
// the invisible formatting and separator characters that would otherwise vanish or break
// a line in the INI files that keep these texts.
bool NeedsUnicodeEscape(uint32_t cp) {
  return (cp >= 0x7F && cp <= 0x9F) || cp == 0xAD || (cp >= 0x600 && cp <= 0x604) || cp == 0x70F ||
         cp == 0x17B4 || cp == 0x17B5 || (cp >= 0x200C && cp <= 0x200F) ||
         (cp >= 0x2028 && cp <= 0x202F) || (cp >= 0x2060 && cp <= 0x206F) || cp == 0xFEFF ||
         (cp >= 0xFFF0 && cp <= 0xFFFF);
}

void AppendUnicodeEscape(uint32_t cp, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(cp >> shift) & 0xF];
}

// Decodes the UTF-8 sequence at the start of `s` (s[0] >= 0x80). Returns its length, or 0
// when it is not a valid, shortest-form sequence of a scalar value.
size_t DecodeUtf8(std::string_view s, uint32_t& cp) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  size_t length;
  uint32_t minimum;
  if (byte(0) >= 0xC2 && byte(0) <= 0xDF) {
    length = 2, minimum = 0x80, cp = byte(0) & 0x1F;
  } else if (byte(0) >= 0xE0 && byte(0) <= 0xEF) {
    length = 3, minimum = 0x800, cp = byte(0) & 0x0F;
  } else if (byte(0) >= 0xF0 && byte(0) <= 0xF4) {
    length = 4, minimum = 0x10000, cp = byte(0) & 0x07;
  } else {
    return 0;
  }
  if (s.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i) & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

void AppendJsonString(std::string_view s, std::string& out) {
  out += '"';
  size_t runStart = 0;  // bytes from here up to `i` are written unchanged
  size_t i = 0;
  const auto flush = [&] { out.append(s.substr(runStart, i - runStart)); };
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      ++i;
      continue;
    }
    size_t length = 1;
    uint32_t cp = c;
    if (c >= 0x80) {
      length = DecodeUtf8(s.substr(i), cp);
      if (length == 0) {
        flush();
        out += '?';
        runStart = ++i;
        continue;
      }
      if (!NeedsUnicodeEscape(cp)) {
        i += length;
        continue;
      }
    }
    flush();
    switch (cp) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        AppendUnicodeEscape(cp, out);
    }
    i += length;
    runStart = i;
  }
  flush();
  out += '"';
}

}  // namespace

void AppendJsonText(const nlohmann::ordered_json& value, std::string& out) {
  using Type = nlohmann::ordered_json::value_t;
  switch (value.type()) {
    case Type::object: {
      out += '{';
      bool first = true;
      for (const auto& [name, member] : value.items()) {
        if (!first) out += ',';
        first = false;
        AppendJsonString(name, out);
        out += ':';
        AppendJsonText(member, out);
      }
      out += '}';
      break;
    }
    case Type::array: {
      out += '[';
      bool first = true;
      for (const auto& element : value) {
        if (!first) out += ',';
        first = false;
        AppendJsonText(element, out);
      }
      out += ']';
      break;
    }
    case Type::string:
      AppendJsonString(value.get_ref<const std::string&>(), out);
      break;
    case Type::boolean:
      out += value.get<bool>() ? "true" : "false";
      break;
    case Type::number_integer:
      out += std::to_string(value.get<int64_t>());
      break;
    case Type::number_unsigned:
      out += std::to_string(value.get<uint64_t>());
      break;
    case Type::number_float: {
      const double number = value.get<double>();
      out += std::isfinite(number) ? EcmaNumberToString(number) : "null";
      break;
    }
    default:  // null; binary and discarded values never occur in a document
      out += "null";
  }
}

}  // namespace shiliu
