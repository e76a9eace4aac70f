#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace shiliu {

// The INI format on the bytes of a whole file, in GBK (no file access, no Qt).
//
// A line starting with "[" (after blanks) opens a section named by the text up to its last
// "]", or up to the line's end when it has none. A line holding "=" is an entry: key before
// the first "=", value after it. Names and values are trimmed of blanks; section and key
// names match without regard to ASCII case, and a GBK double-byte character always matches
// exactly (its trail byte may look like an ASCII letter). Lines end at CR LF, LF or CR.
// When a section occurs more than once, only its first occurrence counts, for reading and
// writing alike; within it, the first entry of a key counts. Anything else on a line is
// kept but never read, so damaged or truncated files read as far as they make sense.
class IniText {
 public:
  using Entries = std::vector<std::pair<std::string, std::string>>;

  // The value of `key` in `section`; nullopt when the section or the key is absent.
  static std::optional<std::string> Value(std::string_view content, std::string_view section,
                                          std::string_view key);

  // The entries of the first occurrence of `section` in file order, each key once (its
  // first entry); empty when the section is absent.
  static Entries SectionEntries(std::string_view content, std::string_view section);

  // `content` with `key` in `section` set to `value`, every other byte kept: an existing
  // entry gets its value replaced, a new key goes after the last non-blank line of the
  // section, a new section goes at the end of the file. New lines use the line ending the
  // file already uses (CR LF for an empty file). CR and LF in `value` are stored as spaces:
  // a line break would end the entry and let the rest pose as entries or sections of its
  // own. The caller checks IsWritable first.
  static std::string WithValue(std::string_view content, std::string_view section,
                               std::string_view key, std::string_view value);

  // Whether `section` and `key` can be stored so that they read back: neither holds a line
  // break, and the key is not blank, holds no "=" and does not start with "[".
  static bool IsWritable(std::string_view section, std::string_view key);
};

}  // namespace shiliu
