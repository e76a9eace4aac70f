#include "blogger/gui/blogger_profile_worker.h"

#include <chrono>
#include <string>

#include "blogger/blogger_profile.h"
#include "blogger/gui/blogger_controls.h"
#include "blogger/gui/blogger_session.h"
#include "blogger/scroll_rule.h"
#include "browser/browser_host.h"
#include "net/url_read.h"
#include "ui/form.h"

namespace shiliu {

using namespace blogger_controls;
using namespace std::chrono_literals;

namespace {

constexpr auto kProfilePoll = 250ms;
constexpr auto kScrollStep = 100ms;
constexpr auto kProfileGrace = 2000ms;

// Waits for the profile answer of the visit, or for one of the user's lists shown without
// it: kSuperseded also when the window goes first.
ProfileWait WaitForProfile(BloggerSession& session, std::uint64_t visit, std::string* answer) {
  while (!session.workers().stopping()) {
    const ProfileWait wait = session.visit().WaitForProfile(visit, kProfilePoll, answer);
    if (wait != ProfileWait::kTimedOut) return wait;
  }
  return ProfileWait::kSuperseded;
}

// ScrollingDone for a blogger's works, ListScrollingDone for the user's other lists.
bool EnoughPages(BloggerSession& session) {
  const BloggerVisit& state = session.visit();
  const CapturedList list = state.list();
  if (list.kind == ListKind::kWorks)
    return ScrollingDone(state.pagesCaptured(), session.pagesWanted(), session.totalWorks(),
                         state.profileCaptured());
  return ListScrollingDone(state.pagesCaptured(), session.pagesWanted(), list.hasMore);
}

void FillProfile(BloggerSession& session, const BloggerProfile& profile) {
  ui::Form& form = session.form();
  form.setText(kAuthorLabel, profile.nickname);
  session.Log("抓取[" + profile.nickname + "]数据 成功");
  form.setText(kFollowingLabel, "关注 " + profile.followingCount);
  form.setText(kFavoritedLabel, "获赞 " + profile.favoritedCount);
  form.setText(kFollowersLabel, "粉丝 " + profile.followerCount);
  session.setTotalWorks(profile.totalWorks);
  form.setText(kWorksLabel, "作品 " + std::to_string(profile.totalWorks));
  form.setText(kSignatureLabel, profile.signature);
  form.setText(kIpLocationLabel, profile.ipLocation);
  form.setText(kUidLabel, profile.uid);
  // A failed fetch clears the picture.
  form.setPicture(kAvatarPicture,
                  profile.avatarUrl.empty() ? std::string() : ReadUrlBytes(profile.avatarUrl));
}

void ScrollPages(BloggerSession& session, std::uint64_t visit) {
  BloggerVisit& state = session.visit();
  for (int step = 1; step <= kMaxScrollSteps; ++step) {
    session.browser().scrollOneNotchDown();
    if (EnoughPages(session)) break;
    if (step == kMaxScrollSteps) break;
    if (!session.workers().Pause(kScrollStep) || !state.isCurrent(visit)) return;
  }
  // A list that came without pages (refused or empty) has said so already.
  const bool nothingToAnalyse = state.list().kind != ListKind::kWorks && state.pagesCaptured() == 0;
  if (state.isCurrent(visit) && !nothingToAnalyse) session.Log("滚动指定页面,请执行一键解析");
}

void ShowProfile(BloggerSession& session, std::uint64_t visit) {
  std::string answer;
  ProfileWait wait = WaitForProfile(session, visit, &answer);
  if (wait == ProfileWait::kSuperseded) return;
  // A list came first: the profile, which names the list's owner, mostly follows at once.
  BloggerVisit& state = session.visit();
  for (auto waited = 0ms; wait == ProfileWait::kListShown && waited < kProfileGrace;
       waited += kScrollStep) {
    if (!session.workers().Pause(kScrollStep) || !state.isCurrent(visit)) return;
    if (state.profileCaptured()) {
      answer = state.profileText();
      wait = ProfileWait::kCaptured;
    }
  }
  // The same blogger as shown: nothing is refreshed.
  if (wait == ProfileWait::kCaptured) {
    const BloggerProfile profile = ReadBloggerProfile(answer);
    if (profile.nickname != session.form().text(kAuthorLabel)) FillProfile(session, profile);
  }
  session.form().setEnabled(kVisitButton, true);
  if (!session.visit().isCurrent(visit)) return;
  ScrollPages(session, visit);
}

}  // namespace

void StartProfileWorker(BloggerSession& session, std::uint64_t visit) {
  session.scrollerStarted();
  session.workers().Start([&session, visit] {
    ShowProfile(session, visit);
    session.scrollerEnded();
  });
}

void ScrollNewList(BloggerSession& session) {
  if (session.scrollers() > 0) return;
  const std::uint64_t visit = session.visit().currentVisit();
  session.scrollerStarted();
  session.workers().Start([&session, visit] {
    ScrollPages(session, visit);
    session.scrollerEnded();
  });
}

}  // namespace shiliu
