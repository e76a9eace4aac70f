#include "app/quote_picker.h"

#include <random>

namespace shiliu {

std::vector<std::string> SplitQuoteLines(const std::string& quoteText) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < quoteText.size()) {
    std::size_t end = quoteText.find('\n', start);
    if (end == std::string::npos) end = quoteText.size();
    std::size_t stop = end;
    if (stop > start && quoteText[stop - 1] == '\r') --stop;
    if (stop > start) lines.push_back(quoteText.substr(start, stop - start));
    start = end + 1;
  }
  return lines;
}

std::string PickQuote(const std::string& quoteText) {
  const std::vector<std::string> lines = SplitQuoteLines(quoteText);
  if (lines.empty()) return {};
  thread_local std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, lines.size() - 1);
  return lines[pick(generator)];
}

}  // namespace shiliu
