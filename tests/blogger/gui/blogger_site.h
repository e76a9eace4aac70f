#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "support/test_server.h"

namespace shiliu::test {

// A local site shaped like a Douyin blogger's home page, on 127.0.0.1.
//
// "/user/<name>" is the page of blogger <name> ("second" is a second blogger). It asks
// for the profile ("/web/user/profile/other") and the first works page
// ("/web/aweme/post") by XMLHttpRequest, one more works page by XMLHttpRequest each time
// it is scrolled to the bottom, and one works page by fetch(); it renders all of them
// ("#profile", ".work", "#fetched"), counts the wheel notches it gets ("window.wheels")
// and has a link "#other" that opens "/user/second" in a new window. "/plain" is a page
// that is no blogger's.
//
// "/user/self?showTab=<tab>" is the logged-in user's own page. It asks for the user's
// profile ("/web/user/profile/self") and, for the tab "like", the first page of likes
// ("/web/aweme/favorite/", kLikesPages pages of kLikesPerPage works, the last one an
// image post; the next page on each wheel notch until has_more is false), and for the tab
// "mix" the user's collections ("/web/mix/list/", one page; the first collection is the
// one "/collection/<id>" serves as the collection fixture page), and for the tab
// "favorite_collection" the saved works ("/web/aweme/listcollection/" by POST, three
// works "收藏的作品 n"), with "showSubTab=favorite_folder" the saved folders
// ("/web/collects/list/": "旅行", id kFolderId, and "美食") and with "collects_id=<id>"
// that folder's works ("/web/collects/video/list/": "旅行 1" to "旅行 4"). The page's
// openTab(name) switches to another tab in place, as a click on a tab does. "/user/private" is
// another user's page of the same kind whose likes the site keeps private. "/media/like/..." serves
// a liked work's video; mediaServed() counts the answers of "/media/".
//
// Works pages hold kWorksPerPage works, numbered "<page>-<index>" from page 1; each page
// after the first repeats the video addresses of kRepeatsPerPage works of the page before
// it. Work w of a page is portrait when w % 3 == 0, landscape when w % 3 == 1 and square
// otherwise. Covers ("/media/cover/...") and the avatar are PNG pictures; "/media/clip.mp4"
// is a one-second video when one could be made.
class BloggerSite {
 public:
  static constexpr int kWorksPerPage = 20;
  static constexpr int kRepeatsPerPage = 2;
  static constexpr int kTotalWorks = 100;
  static constexpr char kNickname[] = "测试博主小石榴";
  static constexpr char kSecondNickname[] = "第二位博主";
  static constexpr char kOwnNickname[] = "石榴用户";
  static constexpr int kLikesPages = 2;
  static constexpr int kLikesPerPage = 5;
  static constexpr char kCollectionId[] = "7211111111111111111";
  static constexpr char kFolderId[] = "7400000000000000123";

  BloggerSite();

  std::string url(const std::string& path) const { return m_server.url(path); }
  // The address of work `index` of page `page`.
  std::string videoUrl(int page, int index) const;
  std::string coverUrl(int page, int index) const;

  // Number of works-page answers given, fetch() ones included.
  int worksPagesServed() const { return m_worksPagesServed; }

  // The JSON of works page `page` (from 1), as the site serves it.
  std::string worksPage(int page) const;

  // The JSON of likes page `page` (from 1), and of the user's collections.
  std::string likesPage(int page) const;
  std::string collectionsList() const;
  std::string foldersList() const;
  // A page of `works` works "<name> n" (from 1), with the paging members given.
  std::string simpleWorksPage(const std::string& name, int works, const std::string& paging) const;
  // Titles of the liked works in the order the site lists them.
  static std::vector<std::string> LikedTitles();
  // Whether the user is logged in: when not, the profile and likes answer status_code 8.
  void setLoggedIn(bool loggedIn) { m_loggedIn = loggedIn; }
  // Answers given under "/media/" so far.
  int mediaServed() const { return m_mediaServed; }

  // From now on page 1 ends with one more work, an image post "图文 1-20" of two pictures
  // (served as WebP and PNG) whose play addresses are its background music, as the site
  // gives image posts.
  void addImagePost() { m_imagePost = true; }
  // The bytes of picture n (from 1) of the image post.
  static std::string ImagePostPicture(int n);
  static std::string ImagePostMusic();

 private:
  std::string profile(const std::string& name) const;

  TestServer m_server;
  std::string m_clip;
  std::atomic<int> m_worksPagesServed{0};
  std::atomic<int> m_mediaServed{0};
  std::atomic<bool> m_loggedIn{true};
  std::atomic<bool> m_imagePost{false};
};

}  // namespace shiliu::test
