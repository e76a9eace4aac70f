#include "net/cookies.h"

#include <algorithm>
#include <string_view>

#include "net/header_text.h"

namespace shiliu {
namespace {

constexpr std::string_view kSeparator = "; ";

// Splits at every "; ". A separator at the very end gives no empty last item, one between
// two separators gives an empty item.
std::vector<std::string> SplitItems(std::string_view text) {
  std::vector<std::string> items;
  size_t start = 0;
  while (start < text.size()) {
    const auto end = text.find(kSeparator, start);
    if (end == std::string_view::npos) {
      items.emplace_back(text.substr(start));
      break;
    }
    items.emplace_back(text.substr(start, end - start));
    start = end + kSeparator.size();
  }
  return items;
}

std::string Join(const std::vector<std::string>& items) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += kSeparator;
    text += items[i];
  }
  return text;
}

std::string ItemName(std::string_view item) { return TrimSpaces(item.substr(0, item.find('='))); }

// A text that ends in ";" gets a space so that its last separator is recognised.
std::string TrimForSplit(std::string_view text) {
  std::string trimmed = TrimSpaces(text);
  if (!trimmed.empty() && trimmed.back() == ';') trimmed += ' ';
  return trimmed;
}

}  // namespace

std::string ExtractSetCookies(const std::vector<std::string>& headerLines) {
  constexpr std::string_view kPrefix = "set-cookie:";
  std::vector<std::string> items;
  for (const auto& line : headerLines) {
    if (!StartsWithNoCase(line, kPrefix)) continue;
    const auto semicolon = line.find(';', kPrefix.size());
    if (semicolon == std::string::npos) continue;
    items.push_back(
        TrimSpaces(std::string_view(line).substr(kPrefix.size(), semicolon - kPrefix.size())));
  }
  return Join(items);
}

std::string MergeCookies(std::string& oldCookies, std::string& newCookies) {
  newCookies = TrimSpaces(newCookies);
  std::vector<std::string> merged = SplitItems(TrimForSplit(newCookies));
  std::vector<std::string> mergedNames;
  for (const auto& item : merged) mergedNames.push_back(ItemName(item));
  for (auto& item : SplitItems(TrimForSplit(oldCookies))) {
    std::string name = ItemName(item);
    if (std::find(mergedNames.begin(), mergedNames.end(), name) != mergedNames.end()) continue;
    mergedNames.push_back(std::move(name));
    merged.push_back(std::move(item));
  }

  // An empty item at the end leaves a trailing "; " here, which the split below ignores.
  std::string text;
  for (const auto& item : merged) {
    if (!item.ends_with("=deleted")) text += item + std::string(kSeparator);
  }
  if (text.ends_with(kSeparator)) text.resize(text.size() - kSeparator.size());

  std::vector<std::string> unique;
  for (auto& item : SplitItems(text)) {
    if (std::find(unique.begin(), unique.end(), item) == unique.end()) {
      unique.push_back(std::move(item));
    }
  }
  oldCookies = Join(unique);
  return oldCookies;
}

}  // namespace shiliu
