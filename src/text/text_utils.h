#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace shiliu {

// Free-standing text operations shared by the parsing and download code. Texts are UTF-8;
// searches work on whole characters and never match inside a multi-byte character.
// None of them keeps state, so any thread may call them.

// Keeps ASCII digits and letters and the CJK ideographs U+4E00..U+9FA5, in order, and
// drops everything else; the result is safe as a file or folder name (possibly empty).
std::string CleanTitle(std::string_view title);

// Replaces every "#引号" with a double quote, the way markers and patterns spell a quote.
std::string ExpandQuoteMarker(std::string_view text);

// The text between the first `left` marker and the first `right` marker after it (both
// may spell a quote as "#引号"); empty when either marker is missing.
std::string TextBetween(std::string_view text, std::string_view left, std::string_view right);

// Everything after the last occurrence of `marker`; empty when it does not occur.
std::string TextAfterLast(std::string_view text, std::string_view marker);

// Applies each (old, new) pair in turn to the result of the one before, replacing every
// non-overlapping occurrence scanned from the start; ASCII letters match in either case.
// A pair with an empty old text changes nothing.
std::string ReplacePairs(std::string_view text,
                         const std::vector<std::pair<std::string, std::string>>& pairs);

// Decodes "%XX" escapes ("+" stays "+"; a "%" without two hex digits stays as it is) up
// to a decoded zero byte. With `fromUtf8` the decoded bytes are UTF-8 and pass through
// Utf8ToGbk; without it they are GBK bytes, as are the literal characters around them.
std::string UrlDecode(std::string_view text, bool fromUtf8);

// UTF-8 bytes up to the first zero byte, limited to what GBK can hold: a character GBK
// lacks becomes "?", one outside the Basic Multilingual Plane "??", and each byte of an
// invalid sequence "?". The result is UTF-8.
std::string Utf8ToGbk(std::string_view bytes);

// Milliseconds in 13 digits: whole seconds from 1970-01-01 08:00:00 to the local date and
// time, then the current millisecond in three digits (Unix milliseconds on a UTC+8 clock).
std::string MillisecondStamp();

}  // namespace shiliu
