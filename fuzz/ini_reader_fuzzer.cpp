// Reads and writes INI entries in fuzzed file bytes with fuzzed names and values.
// Input layout: section NUL key NUL value NUL file bytes (missing parts are empty).
// Besides crashes it checks that a write reads back and changes nothing but one entry.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/ini_text.h"
#include "text/gbk_codec.h"

namespace {

std::string_view TakeField(std::string_view& input) {
  const size_t end = input.find('\0');
  const std::string_view field = input.substr(0, end);
  input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
  return field;
}

std::string ExpectedReadBack(std::string_view value) {
  std::string line(value);
  for (char& c : line) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  const size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

// The write replaced bytes within one line or inserted bytes: nothing else moved.
bool IsOneSplice(std::string_view before, std::string_view after) {
  size_t prefix = 0;
  while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) {
    ++prefix;
  }
  size_t suffix = 0;
  while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
    ++suffix;
  }
  const std::string_view removed = before.substr(prefix, before.size() - prefix - suffix);
  return removed.find_first_of("\r\n") == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view section = TakeField(input);
  const std::string_view key = TakeField(input);
  const std::string_view value = TakeField(input);
  const std::string_view content = input;

  if (const auto found = shiliu::IniText::Value(content, section, key)) {
    shiliu::GbkBytesToUtf8(*found);
  }
  const auto entries = shiliu::IniText::SectionEntries(content, section);

  if (!shiliu::IniText::IsWritable(section, key)) return 0;
  const std::string updated = shiliu::IniText::WithValue(content, section, key, value);
  const auto readBack = shiliu::IniText::Value(updated, section, key);
  if (!readBack || *readBack != ExpectedReadBack(value)) std::abort();
  if (!IsOneSplice(content, updated)) std::abort();
  // Other entries of the section keep their values; only the written key may change.
  for (const auto& [otherKey, otherValue] : entries) {
    const auto now = shiliu::IniText::Value(updated, section, otherKey);
    if (!now || (*now != otherValue && *now != *readBack)) std::abort();
  }
  return 0;
}
