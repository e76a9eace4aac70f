#include "app/ini_text.h"

#include <unordered_set>

namespace shiliu {
namespace {

// Blanks, CR and LF are below 0x40, so they are never the trail byte of a GBK character:
// trimming and line splitting may work on single bytes.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }
bool IsLead(char c) { return static_cast<unsigned char>(c) >= 0x81; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The form in which names compare: ASCII letters lowered, double-byte characters kept, so
// a trail byte such as 0x41 is never folded into 'a'. Keeps the length.
std::string FoldedName(std::string_view name) {
  std::string folded(name);
  for (size_t i = 0; i < folded.size(); ++i) {
    if (IsLead(folded[i])) {
      ++i;
    } else {
      folded[i] = AsciiLower(folded[i]);
    }
  }
  return folded;
}

bool SameName(std::string_view name, const std::string& folded) {
  return name.size() == folded.size() && FoldedName(name) == folded;
}

// Position of the last "]" that is a character of its own (not a GBK trail byte), or npos.
size_t LastClosingBracket(std::string_view text) {
  size_t found = std::string_view::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsLead(text[i]) && i + 1 < text.size()) {
      ++i;
    } else if (text[i] == ']') {
      found = i;
    }
  }
  return found;
}

struct Line {
  size_t begin = 0;  // first byte
  size_t end = 0;    // first byte of the line break, or the content's size
  size_t next = 0;   // first byte of the following line
};

Line LineAt(std::string_view content, size_t begin) {
  Line line{begin, begin, begin};
  while (line.end < content.size() && !IsLineBreak(content[line.end])) ++line.end;
  line.next = line.end;
  if (line.next < content.size() && content[line.next] == '\r') ++line.next;
  if (line.next < content.size() && content[line.next] == '\n') ++line.next;
  return line;
}

// The section name of a header line, or nullopt when the line is not a header.
std::optional<std::string_view> HeaderName(std::string_view text) {
  text = Trim(text);
  if (text.empty() || text.front() != '[') return std::nullopt;
  text.remove_prefix(1);
  const size_t close = LastClosingBracket(text);
  return Trim(close == std::string_view::npos ? text : text.substr(0, close));
}

struct Entry {
  std::string_view key;    // trimmed
  std::string_view value;  // trimmed
  size_t valueBegin = 0;   // first byte after "=" in the content
};

std::optional<Entry> EntryOf(std::string_view content, const Line& line) {
  const std::string_view text = content.substr(line.begin, line.end - line.begin);
  const size_t equals = text.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return Entry{Trim(text.substr(0, equals)), Trim(text.substr(equals + 1)),
               line.begin + equals + 1};
}

// Where a section sits in the content and, when asked for, where one of its keys sits.
struct Location {
  bool sectionFound = false;
  size_t bodyBegin = 0;       // first line after the header
  size_t bodyEnd = 0;         // first byte of the next header, or the content's size
  size_t lastFilled = 0;      // end of the last non-blank line of the section (header included)
  size_t lastFilledNext = 0;  // start of the line after it
  std::optional<Entry> entry;
};

// Finds the first section named `section` and, unless `key` is empty, the first entry of
// `key` in it. Stops at the entry: the body bounds are then not filled in.
Location Locate(std::string_view content, std::string_view section, std::string_view key) {
  Location location;
  const std::string sectionName = FoldedName(Trim(section));
  const std::string keyName = FoldedName(Trim(key));
  size_t pos = 0;
  while (pos < content.size() && !location.sectionFound) {
    const Line line = LineAt(content, pos);
    pos = line.next;
    const auto name = HeaderName(content.substr(line.begin, line.end - line.begin));
    if (name && SameName(*name, sectionName)) {
      location.sectionFound = true;
      location.bodyBegin = line.next;
      location.lastFilled = line.end;
      location.lastFilledNext = line.next;
    }
  }
  if (!location.sectionFound) return location;
  while (pos < content.size()) {
    const Line line = LineAt(content, pos);
    const std::string_view text = content.substr(line.begin, line.end - line.begin);
    if (HeaderName(text)) break;
    if (!keyName.empty()) {
      auto entry = EntryOf(content, line);
      if (entry && SameName(entry->key, keyName)) {
        location.entry = entry;
        return location;
      }
    }
    if (!Trim(text).empty()) {
      location.lastFilled = line.end;
      location.lastFilledNext = line.next;
    }
    pos = line.next;
  }
  location.bodyEnd = pos;
  return location;
}

// The line ending the file already uses, CR LF when it has none yet.
std::string_view LineEnding(std::string_view content) {
  const size_t pos = content.find_first_of("\r\n");
  if (pos == std::string_view::npos) return "\r\n";
  if (content[pos] == '\n') return "\n";
  return (pos + 1 < content.size() && content[pos + 1] == '\n') ? "\r\n" : "\r";
}

// Whether the last line of `text`, which ends with a line break, holds only blanks.
bool EndsWithBlankLine(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  const size_t lastBreak = text.find_last_of("\r\n");
  const size_t start = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
  return Trim(text.substr(start)).empty();
}

// Whether `text` ends with the lead byte of a double-byte character whose trail is missing.
bool EndsInsideCharacter(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsLead(text[i])) {
      if (i + 1 == text.size()) return true;
      ++i;
    }
  }
  return false;
}

std::string SingleLine(std::string_view value) {
  std::string line(value);
  for (char& c : line) {
    if (IsLineBreak(c)) c = ' ';
  }
  return line;
}

}  // namespace

std::optional<std::string> IniText::Value(std::string_view content, std::string_view section,
                                          std::string_view key) {
  if (Trim(key).empty()) return std::nullopt;
  const Location location = Locate(content, section, key);
  if (!location.entry) return std::nullopt;
  return std::string(location.entry->value);
}

IniText::Entries IniText::SectionEntries(std::string_view content, std::string_view section) {
  Entries entries;
  const Location location = Locate(content, section, {});
  if (!location.sectionFound) return entries;
  std::unordered_set<std::string> seen;  // folded keys already listed
  for (size_t pos = location.bodyBegin; pos < location.bodyEnd;) {
    const Line line = LineAt(content, pos);
    pos = line.next;
    const auto entry = EntryOf(content, line);
    if (entry && !entry->key.empty() && seen.insert(FoldedName(entry->key)).second) {
      entries.emplace_back(entry->key, entry->value);
    }
  }
  return entries;
}

std::string IniText::WithValue(std::string_view content, std::string_view section,
                               std::string_view key, std::string_view value) {
  const std::string line = std::string(Trim(key)) + "=" + SingleLine(value);
  const std::string_view eol = LineEnding(content);
  const Location location = Locate(content, section, key);
  std::string out;
  out.reserve(content.size() + line.size() + section.size() + 8);

  if (location.entry) {
    // Keep the key as the file spells it; replace everything after "=" up to the line break.
    const size_t valueEnd = LineAt(content, location.entry->valueBegin).end;
    out.append(content.substr(0, location.entry->valueBegin));
    out.append(SingleLine(value));
    out.append(content.substr(valueEnd));
    return out;
  }

  if (location.sectionFound) {
    // After the section's last non-blank line, so blank lines before the next section stay.
    const bool atUnendedLastLine = location.lastFilledNext == location.lastFilled;
    out.append(content.substr(0, location.lastFilledNext));
    if (atUnendedLastLine) out.append(eol);
    out.append(line).append(eol);
    out.append(content.substr(location.lastFilledNext));
    return out;
  }

  out.append(content);
  if (!content.empty()) {
    if (!IsLineBreak(content.back())) out.append(eol);
    // A blank line sets the new section apart, unless the file already ends with one.
    if (!EndsWithBlankLine(out)) out.append(eol);
  }
  out.append("[").append(Trim(section)).append("]").append(eol);
  out.append(line).append(eol);
  return out;
}

bool IniText::IsWritable(std::string_view section, std::string_view key) {
  const auto hasBreak = [](std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
  };
  // A section name ending in half a character would swallow the "]" of its header.
  const std::string_view name = Trim(key);
  return !hasBreak(section) && !EndsInsideCharacter(Trim(section)) && !hasBreak(key) &&
         !name.empty() && name.front() != '[' && name.find('=') == std::string_view::npos;
}

}  // namespace shiliu
