#include "blogger/dedupe_works.h"

#include <algorithm>
#include <functional>

namespace shiliu {

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Whether text occurs in seen starting at a character boundary. In UTF-8 a match that
// starts with a lead byte can only start at a boundary, and one that starts with a
// continuation byte never can.
bool OccursIn(const std::string& seen, const std::string& text) {
  if (text.empty()) return !seen.empty();
  if (IsContinuationByte(text.front()) || text.size() > seen.size()) return false;
  // Addresses share long prefixes ("https://..."), which a plain search compares again at
  // every candidate; skipping by the needle's last bytes keeps the whole pass near linear.
  const std::boyer_moore_horspool_searcher searcher(text.begin(), text.end());
  return std::search(seen.begin(), seen.end(), searcher) != seen.end();
}

}  // namespace

std::vector<int> DedupeWorks(const std::vector<std::string>& columnTexts) {
  std::vector<int> doomed;
  std::string seen;
  for (size_t row = 0; row < columnTexts.size(); ++row) {
    const std::string& text = columnTexts[row];
    if (OccursIn(seen, text)) {
      doomed.push_back(static_cast<int>(row));
    } else {
      seen += text;
    }
  }
  return doomed;
}

}  // namespace shiliu
