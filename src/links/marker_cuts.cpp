#include "links/marker_cuts.h"

#include "text/text_utils.h"

namespace shiliu {

std::optional<DouyinLink> CutMarkers(std::string_view answer, std::span<const MarkerCut> cuts) {
  for (const MarkerCut& cut : cuts) {
    std::string identifier = TextBetween(answer, cut.left, cut.right);
    if (!identifier.empty()) return LinkTo(cut.kind, std::move(identifier), true);
  }
  return std::nullopt;
}

}  // namespace shiliu
