/*
 * Checks BloggerVisit, which keeps what is captured during one visit to a blogger's page.
 * StartVisit begins a visit and clears the profile, the stored pages, the current list and the
 * mode. StoreCapturedBody takes a tagged response body and the number of pages wanted, and returns
 * a CaptureResult with the outcome, the page count and whether a new list began. StoreListPage
 * does the same for a list page that has already been read. WaitForProfile lets a worker block
 * until a profile is stored, a list is shown, a newer visit starts or the time runs out. Profile
 * and Page build the smallest bodies the visit accepts.
 */
#include "blogger/blogger_visit.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "blogger/capture_rules.h"

namespace shiliu {
namespace {

using namespace std::chrono_literals;

// Only the user's nickname and works count are given, which is enough for the body to count as a
// blogger's profile.
std::string Profile(const std::string& nickname) {
  return R"({"user":{"nickname":")" + nickname + R"(","aweme_count":35}})";
}

// A works page whose works have the given ids.
std::string Page(std::initializer_list<const char*> ids) {
  std::string works;
  for (const char* id : ids) {
    // A comma goes before every work but the first, so the list stays valid JSON.
    if (!works.empty()) works += ",";
    works += R"({"aweme_id":")" + std::string(id) + R"(","desc":"作品)" + id +
             R"(","video":{"play_addr":{"url_list":["https://v/)" + id +
             R"("]},"height":1920,"width":1080}})";
  }
  // has_more is always 1, so LikesPage overrides it where a test needs a list that ends.
  return R"({"has_more":1,"aweme_list":[)" + works + "]}";
}

TEST(BloggerVisitTest, KeepsTheFirstProfileOfEachVisit) {
  BloggerVisit visit;
  visit.StartVisit();
  EXPECT_FALSE(visit.profileCaptured());
  EXPECT_EQ(visit.StoreCapturedBody(kProfileTag, Profile("甲"), 2).outcome,
            CaptureOutcome::kProfileStored);
  // Within one visit only the first profile counts; the second is ignored and the first's text
  // stays.
  EXPECT_EQ(visit.StoreCapturedBody(kProfileTag, Profile("乙"), 2).outcome,
            CaptureOutcome::kIgnored);
  EXPECT_NE(visit.profileText().find("甲"), std::string::npos);

  // A new visit empties the profile slot, so a different blogger's profile can be stored again.
  visit.StartVisit();
  EXPECT_FALSE(visit.profileCaptured());
  EXPECT_EQ(visit.profileText(), "");
  visit.StoreCapturedBody(kProfileTag, Profile("乙"), 2);
  EXPECT_NE(visit.profileText().find("乙"), std::string::npos);
}

TEST(BloggerVisitTest, AnswersWithoutABloggerDoNotTakeTheProfilesPlace) {
  BloggerVisit visit;
  visit.StartVisit();
  // An empty body, an HTML page, a JSON body with only a status, and cut-off JSON hold no user.
  // Each is ignored and leaves the slot open for the real profile that follows.
  for (const std::string body : {"", "<html>验证码</html>", R"({"status_code":8})", "{\"user\":"})
    EXPECT_EQ(visit.StoreCapturedBody(kProfileTag, body, 2).outcome, CaptureOutcome::kIgnored)
        << body;
  EXPECT_FALSE(visit.profileCaptured());
  EXPECT_EQ(visit.StoreCapturedBody(kProfileTag, Profile("甲"), 2).outcome,
            CaptureOutcome::kProfileStored);
}

TEST(BloggerVisitTest, KeepsWorksPagesUpToTheNumberWanted) {
  BloggerVisit visit;
  visit.StartVisit();
  // The last argument is the number of pages wanted. A page counts once, however many works it
  // holds.
  EXPECT_EQ(visit.StoreCapturedBody(kWorksPageTag, Page({"1", "2"}), 2).pagesCaptured, 1);
  const CaptureResult second = visit.StoreCapturedBody(kWorksPageTag, Page({"3"}), 2);
  EXPECT_EQ(second.outcome, CaptureOutcome::kPageStored);
  EXPECT_EQ(second.pagesCaptured, 2);
  // With 2 wanted, the third page is dropped and the count stays at 2.
  const CaptureResult third = visit.StoreCapturedBody(kWorksPageTag, Page({"4"}), 2);
  EXPECT_EQ(third.outcome, CaptureOutcome::kIgnored);
  EXPECT_EQ(third.pagesCaptured, 2);

  // Pages are kept in capture order, one vector of works each: pages[0][1] is work "2" of the
  // first page.
  const auto pages = visit.worksPages();
  ASSERT_EQ(pages.size(), 2u);
  ASSERT_EQ(pages[0].size(), 2u);
  EXPECT_EQ(pages[0][1].title, "作品2");
  EXPECT_EQ(pages[1][0].videoUrl, "https://v/3");

  visit.StartVisit();
  EXPECT_EQ(visit.pagesCaptured(), 0);
  EXPECT_TRUE(visit.worksPages().empty());
}

TEST(BloggerVisitTest, DropsPagesThatAreNotWanted) {
  // Each case runs on a fresh visit, so only that case's mode, wanted count and body decide. Pages
  // are dropped when the wanted count is zero or negative, when the mode is not kIdle, when the
  // first work lacks an id, when there are no works, when the body is not JSON or is empty, and
  // when the nesting is 100000 levels deep.
  const struct {
    const char* what;
    std::string body;
    int wanted;
    int mode;
  } cases[] = {
      {"no page wanted", Page({"1"}), 0, BloggerVisit::kIdle},
      {"a negative number wanted", Page({"1"}), -3, BloggerVisit::kIdle},
      {"analysis running", Page({"1"}), 5, BloggerVisit::kAnalysing},
      {"portrait player in use", Page({"1"}), 5, BloggerVisit::kPortraitPlaying},
      {"landscape player in use", Page({"1"}), 5, BloggerVisit::kLandscapePlaying},
      {"first work without id", Page({"", "2"}), 5, BloggerVisit::kIdle},
      {"no works", R"({"aweme_list":[]})", 5, BloggerVisit::kIdle},
      {"not json", "<html>访问过于频繁</html>", 5, BloggerVisit::kIdle},
      {"empty", "", 5, BloggerVisit::kIdle},
      {"nested deeper than any reader goes", std::string(100000, '[') + std::string(100000, ']'), 5,
       BloggerVisit::kIdle},
  };
  for (const auto& c : cases) {
    BloggerVisit visit;
    visit.StartVisit();
    visit.setMode(c.mode);
    EXPECT_EQ(visit.StoreCapturedBody(kWorksPageTag, c.body, c.wanted).outcome,
              CaptureOutcome::kIgnored)
        << c.what;
    // A dropped page must not move the counter either.
    EXPECT_EQ(visit.pagesCaptured(), 0) << c.what;
  }
}

TEST(BloggerVisitTest, ANewVisitLetsPagesInAgain) {
  BloggerVisit visit;
  visit.StartVisit();
  // A player in use blocks pages just as an analysis does.
  visit.setMode(BloggerVisit::kPortraitPlaying);
  EXPECT_EQ(visit.StoreCapturedBody(kWorksPageTag, Page({"1"}), 5).outcome,
            CaptureOutcome::kIgnored);
  // StartVisit puts the mode back to kIdle, so the same page is stored afterwards.
  visit.StartVisit();
  EXPECT_EQ(visit.mode(), BloggerVisit::kIdle);
  EXPECT_EQ(visit.StoreCapturedBody(kWorksPageTag, Page({"1"}), 5).outcome,
            CaptureOutcome::kPageStored);
}

TEST(BloggerVisitTest, HugeBodiesAreHandled) {
  BloggerVisit visit;
  visit.StartVisit();
  // A large page within bounds is read as usual.
  std::string padding(8u << 20, 'x');
  // 8u << 20 is 8,388,608 bytes of padding. The test expects this to stay within kMaxBodyBytes.
  std::string big = Page({"1"});
  // The padding goes in before the closing brace, so the body stays valid JSON with one more
  // field.
  big.insert(big.size() - 1, R"(,"padding":")" + padding + "\"");
  EXPECT_EQ(visit.StoreCapturedBody(kWorksPageTag, big, 5).outcome, CaptureOutcome::kPageStored);
  // One beyond the bound is dropped unread.
  std::string huge = Page({"2"});
  // The padding alone is kMaxBodyBytes long, so the whole body exceeds the bound.
  huge.insert(huge.size() - 1,
              R"(,"padding":")" + std::string(BloggerVisit::kMaxBodyBytes, 'x') + "\"");
  EXPECT_EQ(visit.StoreCapturedBody(kWorksPageTag, huge, 5).outcome, CaptureOutcome::kIgnored);
  // The bound holds for profile bodies too, whatever their content.
  EXPECT_EQ(visit.StoreCapturedBody(kProfileTag, huge, 5).outcome, CaptureOutcome::kIgnored);
  // Only the big page within the bound was stored.
  EXPECT_EQ(visit.pagesCaptured(), 1);
}

TEST(BloggerVisitTest, UnknownTagsAreIgnored) {
  BloggerVisit visit;
  visit.StartVisit();
  // Both bodies are valid, but the test expects tags 0 and 3 to be ignored and nothing to be
  // stored.
  EXPECT_EQ(visit.StoreCapturedBody(0, Profile("甲"), 5).outcome, CaptureOutcome::kIgnored);
  EXPECT_EQ(visit.StoreCapturedBody(3, Page({"1"}), 5).outcome, CaptureOutcome::kIgnored);
  EXPECT_FALSE(visit.profileCaptured());
  EXPECT_EQ(visit.pagesCaptured(), 0);
}

TEST(BloggerVisitTest, AProfileWaitEndsWithTheProfileOrTheNextVisit) {
  BloggerVisit visit;
  const auto first = visit.StartVisit();
  std::string text;
  // With no profile yet, a 10 ms wait ends as kTimedOut.
  EXPECT_EQ(visit.WaitForProfile(first, 10ms, &text), ProfileWait::kTimedOut);

  // The worker waits up to 10 s. The main thread sleeps 20 ms so the wait is under way before the
  // profile arrives, and storing it must wake the worker long before the 10 s.
  auto waiting = std::async(std::launch::async, [&] {
    std::string got;
    const ProfileWait end = visit.WaitForProfile(first, 10s, &got);
    return std::make_pair(end, got);
  });
  std::this_thread::sleep_for(20ms);
  visit.StoreCapturedBody(kProfileTag, Profile("甲"), 2);
  // The 5 s bound stops a missed wake-up from hanging the test.
  ASSERT_EQ(waiting.wait_for(5s), std::future_status::ready);
  const auto [end, got] = waiting.get();
  EXPECT_EQ(end, ProfileWait::kCaptured);
  EXPECT_NE(got.find("甲"), std::string::npos);

  // A worker still waiting for an earlier visit is let go by the next visit.
  const auto second = visit.StartVisit();
  auto stale =
      std::async(std::launch::async, [&] { return visit.WaitForProfile(second, 10s, nullptr); });
  std::this_thread::sleep_for(20ms);
  // The next StartVisit wakes the worker that is waiting on the older visit, with kSuperseded.
  visit.StartVisit();
  ASSERT_EQ(stale.wait_for(5s), std::future_status::ready);
  EXPECT_EQ(stale.get(), ProfileWait::kSuperseded);
  EXPECT_FALSE(visit.isCurrent(second));
}

// A list page read as the capture reads it.
ListPage LikesPage(std::initializer_list<const char*> ids, bool hasMore = true) {
  // The page is read the way the capture reads a likes answer. hasMore is set afterwards because
  // Page always says it has more.
  ListPage page = ReadListPage(ListKind::kLikes, Page(ids), "https://www.douyin.com/", false);
  page.hasMore = hasMore;
  return page;
}

TEST(BloggerVisitTest, APageOfAnotherListStartsItAfresh) {
  BloggerVisit visit;
  visit.StartVisit();
  // The first works page of a visit starts a new list.
  EXPECT_TRUE(visit.StoreCapturedBody(kWorksPageTag, Page({"1"}), 3).newList);
  const CapturedList likes{ListKind::kLikes, "", "喜欢"};
  // Switching to likes starts a new list and discards the works page, so the count restarts at 1.
  CaptureResult result = visit.StoreListPage(likes, LikesPage({"2", "3"}), 3);
  EXPECT_EQ(result.outcome, CaptureOutcome::kPageStored);
  EXPECT_TRUE(result.newList);
  EXPECT_EQ(result.pagesCaptured, 1);
  // Another page of the same list is not a new list. Its hasMore of false marks the list as ended.
  result = visit.StoreListPage(likes, LikesPage({"4"}, false), 3);
  EXPECT_FALSE(result.newList);
  EXPECT_EQ(result.pagesCaptured, 2);
  EXPECT_EQ(visit.list().kind, ListKind::kLikes);
  EXPECT_FALSE(visit.list().hasMore);
  ASSERT_EQ(visit.worksPages().size(), 2u);
  // The first stored page is now the likes page, whose first work is "2".
  EXPECT_EQ(visit.worksPages()[0][0].title, "作品2");

  // Two folders are two lists; the second's pages replace the first's.
  visit.StoreListPage({ListKind::kFolder, "1", "旅行"}, LikesPage({"5"}), 3);
  // Folders with ids "1" and "2" are different lists, so only the second folder's single page
  // remains.
  result = visit.StoreListPage({ListKind::kFolder, "2", "美食"}, LikesPage({"6"}), 3);
  EXPECT_TRUE(result.newList);
  EXPECT_EQ(visit.list().name, "美食");
  EXPECT_EQ(visit.worksPages().size(), 1u);

  // Back on the works tab.
  result = visit.StoreCapturedBody(kWorksPageTag, Page({"7"}), 3);
  EXPECT_TRUE(result.newList);
  EXPECT_EQ(result.pagesCaptured, 1);
  EXPECT_EQ(visit.list().kind, ListKind::kWorks);
}

TEST(BloggerVisitTest, ARefusedOrEmptyListHasNoPagesButEndsTheLastOne) {
  BloggerVisit visit;
  visit.StartVisit();
  const CapturedList likes{ListKind::kLikes, "", "喜欢"};
  visit.StoreListPage(likes, LikesPage({"1"}), 3);
  ListPage refused;
  refused.refusal = ListRefusal::kNotLoggedIn;
  // The list already has pages: a refused later page changes nothing but ends it.
  EXPECT_EQ(visit.StoreListPage(likes, refused, 3).outcome, CaptureOutcome::kIgnored);
  EXPECT_EQ(visit.pagesCaptured(), 1);
  EXPECT_FALSE(visit.list().hasMore);

  const CapturedList saved{ListKind::kSaved, "", "收藏"};
  // On a new list a refusal is reported as kRefused, and the earlier list's page is cleared.
  const CaptureResult result = visit.StoreListPage(saved, refused, 3);
  EXPECT_EQ(result.outcome, CaptureOutcome::kRefused);
  EXPECT_TRUE(result.newList);
  EXPECT_EQ(visit.pagesCaptured(), 0);
  // A default ListPage has no works and no refusal, which is reported as kEmptyList.
  EXPECT_EQ(visit.StoreListPage({ListKind::kFolders, "", "收藏夹"}, ListPage{}, 3).outcome,
            CaptureOutcome::kEmptyList);

  // A list shown before any profile ends the wait for it.
  std::string text;
  // A list has been shown while no profile was captured, so even a 0 ms wait returns kListShown.
  EXPECT_EQ(visit.WaitForProfile(visit.currentVisit(), 0ms, &text), ProfileWait::kListShown);
  // While an analysis runs, nothing changes.
  visit.setMode(BloggerVisit::kAnalysing);
  // During an analysis the page is ignored and the list stays the folder list stored before.
  EXPECT_EQ(visit.StoreListPage(likes, LikesPage({"9"}), 3).outcome, CaptureOutcome::kIgnored);
  EXPECT_EQ(visit.list().kind, ListKind::kFolders);
}

}  // namespace
}  // namespace shiliu
