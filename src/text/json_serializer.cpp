/*
 * Writes an nlohmann ordered_json value as compact JSON text by recursion. AppendJsonText switches
 * on the value's type, walks objects in insertion order and arrays in order, and hands every
 * member name and string to AppendJsonString. AppendJsonString copies runs of plain bytes in one
 * piece. It stops only at bytes that need an escape or a check, and decodes UTF-8 there to choose
 * between copying, escaping and replacing.
 */
#include "text/json_serializer.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "text/ecma_number.h"
#include "text/utf8_scan.h"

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

void AppendJsonString(std::string_view s, std::string& out) {
  out += '"';
  size_t runStart = 0;  // bytes from here up to `i` are written unchanged
  size_t i = 0;
  // Appends the pending run from runStart up to i. Each branch that writes something itself moves
  // runStart past it, so no byte is written twice.
  const auto flush = [&] { out.append(s.substr(runStart, i - runStart)); };
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    // Printable ASCII other than quote and backslash is the common case and only extends the
    // pending run.
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      ++i;
      continue;
    }
    size_t length = 1;
    uint32_t cp = c;
    if (c >= 0x80) {
      const Utf8Char decoded = DecodeUtf8(s, i);
      // An invalid lead gives one "?" and the scan resumes at the very next byte. A three-byte
      // sequence cut off after two bytes therefore becomes two marks, because its stray
      // continuation byte is invalid on its own.
      if (!decoded.valid) {
        flush();
        out += '?';
        runStart = ++i;
        continue;
      }
      length = decoded.length;
      cp = decoded.codePoint;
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
      // Integers are written from their stored 64-bit value, never through double, so large values
      // keep every digit.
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
