#pragma once

#include <cstdint>

namespace shiliu {

class BloggerSession;

// Starts the profile worker of a visit: ShowProfile, then ScrollPages.
//
// ShowProfile waits for the visit's profile answer without a time limit, but ends at
// once when another visit starts or the window goes, and stops waiting when one of the
// user's lists other than works comes first (then giving the profile up to two seconds
// more). Unless the blogger shown already has the
// same nickname, it fills the profile labels, TotalWorks and the avatar from the answer;
// then it enables the visit button and scrolls.
//
// ScrollPages turns the page down one wheel notch every 100 ms, so that the page loads
// further pages, until ScrollingDone (a blogger's works) or ListScrollingDone (the
// other lists) says enough pages are captured, or after
// kMaxScrollSteps steps, and then reports that the analysis can start. A newer visit
// ends it silently.
void StartProfileWorker(BloggerSession& session, std::uint64_t visit);

// A list the page switched to after its visit's scrolling ended (another tab clicked in
// the page): scrolls for its pages as ScrollPages does. Does nothing while a profile or
// scrolling worker runs, which takes the new list into account by itself. UI thread.
void ScrollNewList(BloggerSession& session);

}  // namespace shiliu
