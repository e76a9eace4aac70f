#pragma once

#include <atomic>
#include <string>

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

  BloggerSite();

  std::string url(const std::string& path) const { return m_server.url(path); }
  // The address of work `index` of page `page`.
  std::string videoUrl(int page, int index) const;
  std::string coverUrl(int page, int index) const;

  // Number of works-page answers given, fetch() ones included.
  int worksPagesServed() const { return m_worksPagesServed; }

  // The JSON of works page `page` (from 1), as the site serves it.
  std::string worksPage(int page) const;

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
  std::atomic<bool> m_imagePost{false};
};

}  // namespace shiliu::test
