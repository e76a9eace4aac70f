#pragma once

namespace shiliu {

// Wheel steps one visit may send at most, and the works one captured page is taken to hold.
inline constexpr int kMaxScrollSteps = 300;
inline constexpr int kWorksPerPage = 20;

// Whether scrolling for more works pages should stop. Before the first page arrives it
// never stops here (only the step limit ends it). After that it goes on only while more
// pages are wanted, the pages so far (at kWorksPerPage works each) do not yet cover all
// of the blogger's works, and the profile has been seen.
bool ScrollingDone(int pagesCaptured, int pagesWanted, int totalWorks, bool profileCaptured);

// The same for the user's other lists, whose size no profile gives: it stops once the
// last answer said there is no more (a refused or empty list included) or, after the
// first page, once the pages wanted are there.
bool ListScrollingDone(int pagesCaptured, int pagesWanted, bool hasMore);

}  // namespace shiliu
