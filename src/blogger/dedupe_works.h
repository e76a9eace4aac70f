#pragma once

#include <string>
#include <vector>

namespace shiliu {

// The rows to remove from a list so that no text of the given column repeats: going down
// the rows, a row goes when its text occurs anywhere inside the texts of the rows kept
// so far, run together without separators (so also when it spans the end of one and the
// start of the next); otherwise it is kept and its text joins them. An empty text goes
// once any kept row has a non-empty text. Returns the indexes in ascending order.
std::vector<int> DedupeWorks(const std::vector<std::string>& columnTexts);

}  // namespace shiliu
