#include "collection/collection_page.h"

#include <utility>
#include <vector>

#include "text/text_utils.h"

namespace shiliu {
namespace {

// The data object starts with this member; it is looked for after a comma, and the list
// of objects ends where the script's string and call close.
constexpr std::string_view kObjectStart = "{\"awemeId\"";
constexpr std::string_view kObjectsStart = ",{\"awemeId\"";
constexpr std::string_view kObjectsEnd = "]\"])";

// The escapes of the page's script text as they stand. The order matters: an escaped
// quote is undone before an escaped backslash, so a doubly escaped quote ends as \".
const std::vector<std::pair<std::string, std::string>>& PageEscapes() {
  static const std::vector<std::pair<std::string, std::string>> escapes = {
      {"\\\"", "\""}, {"\\\\", "\\"}, {"\\u0026", "&"}, {"\\n", ""}};
  return escapes;
}

std::string TrimmedOrigin(std::string_view site) {
  while (!site.empty() && site.back() == '/') site.remove_suffix(1);
  return std::string(site);
}

}  // namespace

std::string CollectionPage(std::string_view site, std::string_view collectionId) {
  return TrimmedOrigin(site) + "/collection/" + std::string(collectionId);
}

std::string CollectionPage(std::string_view site, std::string_view collectionId, int episode) {
  return CollectionPage(site, collectionId) + "/" + std::to_string(episode);
}

std::string CollectionObjectText(std::string_view page) {
  const std::string text = ReplacePairs(UrlDecode(page, true), PageEscapes());
  const std::string objects = TextBetween(text, kObjectsStart, kObjectsEnd);
  if (objects.empty()) return {};
  return FirstJsonObject(std::string(kObjectStart) + objects);
}

std::string FirstJsonObject(std::string_view text) {
  if (text.empty() || text.front() != '{') return {};
  size_t depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;  // the escaped character cannot end the string
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if ((c == '}' || c == ']') && --depth == 0) {
      return std::string(text.substr(0, i + 1));
    }
  }
  return {};
}

}  // namespace shiliu
