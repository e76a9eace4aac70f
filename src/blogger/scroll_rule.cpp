/*
 * Decides when scrolling for more list pages stops.
 */
#include "blogger/scroll_rule.h"

namespace shiliu {

bool ScrollingDone(int pagesCaptured, int pagesWanted, int totalWorks, bool profileCaptured) {
  if (pagesCaptured <= 0) return false;
  const bool moreWanted = pagesCaptured < pagesWanted;
  // Widened so the product cannot overflow; e.g. 2 pages cover 40 works, fewer than 45, so
  // scrolling goes on.
  const bool moreExist = static_cast<long long>(pagesCaptured) * kWorksPerPage < totalWorks;
  return !(moreWanted && moreExist && profileCaptured);
}

bool ListScrollingDone(int pagesCaptured, int pagesWanted, bool hasMore) {
  return !hasMore || (pagesCaptured > 0 && pagesCaptured >= pagesWanted);
}

}  // namespace shiliu
