/*
 * Parses the three HTTP date forms by cutting the text into pieces and choosing a form by their
 * count: six ending in GMT for the first two forms, five for the asctime form. Year, month, day
 * and clock are checked separately, then Assemble turns the checked fields into seconds since 1970
 * through a day count. Weekday names are skipped.
 */
#include "net/http_date.h"

#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace shiliu {
namespace {

constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The text cut at spaces, commas and dashes, without empty pieces.
std::vector<std::string_view> Pieces(std::string_view text) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    // The double space in "Nov  6" yields an empty piece here, which is dropped, so the asctime
    // form still gives five pieces.
    if (i == text.size() || text[i] == ' ' || text[i] == ',' || text[i] == '-') {
      if (i > start) pieces.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return pieces;
}

std::optional<int> Number(std::string_view text, size_t minDigits, size_t maxDigits) {
  if (text.size() < minDigits || text.size() > maxDigits) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    // At most four digits reach this loop, so the value cannot overflow an int.
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<int> Month(std::string_view text) {
  for (size_t i = 0; i < kMonths.size(); ++i) {
    if (text == kMonths[i]) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

// Days from 1970-01-01 to the given civil date (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  // Counting years from March puts the leap day at the year's end. Trace for 1970-01-01: year
  // 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080, and 4 × 146097 + 135080 − 719468 =
  // 0.
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

std::optional<std::int64_t> Assemble(std::optional<int> year, std::optional<int> month,
                                     std::optional<int> day, std::string_view clock) {
  if (!year || !month || !day || clock.size() != 8 || clock[2] != ':' || clock[5] != ':') {
    return std::nullopt;
  }
  const auto hour = Number(clock.substr(0, 2), 2, 2);
  const auto minute = Number(clock.substr(3, 2), 2, 2);
  const auto second = Number(clock.substr(6, 2), 2, 2);
  // A second of 60 is allowed for a leap second.
  if (!hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 60) {
    return std::nullopt;
  }
  if (*day < 1 || *day > DaysInMonth(*year, *month)) return std::nullopt;
  return DaysFromCivil(*year, *month, *day) * 86400 + *hour * 3600 + *minute * 60 + *second;
}

}  // namespace

std::optional<std::int64_t> ParseHttpDate(std::string_view text) {
  const std::vector<std::string_view> p = Pieces(text);
  if (p.size() == 6 && p[5] == "GMT") {
    // "Sun, 06 Nov 1994 08:49:37 GMT" and "Sunday, 06-Nov-94 08:49:37 GMT"
    std::optional<int> year = Number(p[3], 2, 4);
    // Two-digit years below 70 fall in the 2000s: 94 becomes 1994, 05 becomes 2005.
    if (year && p[3].size() == 2) *year += *year < 70 ? 2000 : 1900;
    if (year && p[3].size() == 3) year.reset();
    return Assemble(year, Month(p[2]), Number(p[1], 1, 2), p[4]);
  }
  if (p.size() == 5) {
    // "Sun Nov  6 08:49:37 1994"
    return Assemble(Number(p[4], 4, 4), Month(p[1]), Number(p[2], 1, 2), p[3]);
  }
  return std::nullopt;
}

}  // namespace shiliu
