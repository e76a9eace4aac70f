/*
 * Decodes and encodes single UTF-8 characters and builds boundary-aware searches on top of them.
 * DecodeUtf8 is the one place that decides what a well-formed sequence is. IsValidUtf8 walks it
 * across a text, and IsCharBoundary uses it to see whether a continuation byte belongs to a real
 * character. Utf8Prefix, FindAligned and FindLastAligned rely on IsCharBoundary to refuse cuts and
 * matches inside a character.
 */
#include "text/utf8_scan.h"

namespace shiliu {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

bool IsAlignedMatch(std::string_view text, std::size_t pos, std::size_t length) {
  return IsCharBoundary(text, pos) && IsCharBoundary(text, pos + length);
}

}  // namespace

Utf8Char DecodeUtf8(std::string_view text, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
  const Utf8Char invalid{0, 1, false};
  const unsigned char lead = byte(0);
  // ASCII returns at once; any other lead byte first fixes the sequence length and keeps the
  // payload bits of the lead.
  if (lead < 0x80) return {lead, 1, true};

  std::size_t length = 0;
  char32_t codePoint = 0;
  // The second byte's range also rules out overlong forms, surrogates and values above
  // U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return invalid;
  }
  // Checked before any later byte is read, so a sequence cut off by the end of the text becomes
  // one invalid byte instead of a read past the end.
  if (text.size() - pos < length) return invalid;
  if (byte(1) < low || byte(1) > high) return invalid;
  for (std::size_t i = 1; i < length; ++i) {
    if (!IsContinuation(byte(i))) return invalid;
    // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    codePoint = (codePoint << 6) | (byte(i) & 0x3F);
  }
  return {codePoint, length, true};
}

std::string EncodeUtf8(char32_t codePoint) {
  std::string out;
  // The form is chosen by magnitude alone: 0x4E2D takes the three-byte branch and gives E4 B8 AD.
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
  return out;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const Utf8Char c = DecodeUtf8(text, pos);
    if (!c.valid) return false;
    pos += c.length;
  }
  return true;
}

bool IsCharBoundary(std::string_view text, std::size_t pos) {
  if (pos == 0 || pos >= text.size()) return true;
  if (!IsContinuation(static_cast<unsigned char>(text[pos]))) return true;
  // Only the nearest non-continuation byte before `pos` can start a sequence covering it;
  // a lead byte is never itself inside another character.
  for (std::size_t back = 1; back <= 3 && back <= pos; ++back) {
    const std::size_t start = pos - back;
    if (IsContinuation(static_cast<unsigned char>(text[start]))) continue;
    const Utf8Char c = DecodeUtf8(text, start);
    return !(c.valid && c.length > back);
  }
  return true;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes) {
  std::size_t end = maxBytes < text.size() ? maxBytes : text.size();
  while (!IsCharBoundary(text, end)) --end;
  return text.substr(0, end);
}

std::size_t FindAligned(std::string_view text, std::string_view marker, std::size_t from) {
  for (std::size_t pos = text.find(marker, from); pos != std::string_view::npos;
       pos = text.find(marker, pos + 1)) {
    // A raw byte match that starts or ends inside a character is skipped, and the search tries
    // again one byte further on.
    if (IsAlignedMatch(text, pos, marker.size())) return pos;
  }
  return std::string_view::npos;
}

std::size_t FindLastAligned(std::string_view text, std::string_view marker) {
  for (std::size_t pos = text.rfind(marker); pos != std::string_view::npos;
       pos = pos == 0 ? std::string_view::npos : text.rfind(marker, pos - 1)) {
    if (IsAlignedMatch(text, pos, marker.size())) return pos;
  }
  return std::string_view::npos;
}

}  // namespace shiliu
