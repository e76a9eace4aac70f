#pragma once

#include <string>
#include <vector>

namespace shiliu {

// The lines of a quote text, in order. Lines end in CR LF or LF; empty lines (such as
// the one after a final line end) are left out, so they can never be picked.
std::vector<std::string> SplitQuoteLines(const std::string& quoteText);

// One line of the quote text, every line equally likely; empty when it holds no line.
// The windows rotate their quote label with it.
std::string PickQuote(const std::string& quoteText);

}  // namespace shiliu
