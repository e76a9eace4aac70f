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

// The profile answer of the visit; empty when the visit was superseded or the window goes
// first.
bool WaitForProfile(BloggerSession& session, std::uint64_t visit, std::string* answer) {
  while (!session.workers().stopping()) {
    switch (session.visit().WaitForProfile(visit, kProfilePoll, answer)) {
      case ProfileWait::kCaptured:
        return true;
      case ProfileWait::kSuperseded:
        return false;
      case ProfileWait::kTimedOut:
        break;
    }
  }
  return false;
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
    if (ScrollingDone(state.pagesCaptured(), session.pagesWanted(), session.totalWorks(),
                      state.profileCaptured()))
      break;
    if (step == kMaxScrollSteps) break;
    if (!session.workers().Pause(kScrollStep) || !state.isCurrent(visit)) return;
  }
  if (state.isCurrent(visit)) session.Log("滚动指定页面,请执行一键解析");
}

void ShowProfile(BloggerSession& session, std::uint64_t visit) {
  std::string answer;
  if (!WaitForProfile(session, visit, &answer)) return;
  const BloggerProfile profile = ReadBloggerProfile(answer);
  // The same blogger as shown: nothing is refreshed.
  if (profile.nickname != session.form().text(kAuthorLabel)) FillProfile(session, profile);
  session.form().setEnabled(kVisitButton, true);
  if (!session.visit().isCurrent(visit)) return;
  ScrollPages(session, visit);
}

}  // namespace

void StartProfileWorker(BloggerSession& session, std::uint64_t visit) {
  session.workers().Start([&session, visit] { ShowProfile(session, visit); });
}

}  // namespace shiliu
