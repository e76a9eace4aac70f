/*
 * Checks how a Douyin page becomes a VideoRecord: the page address built from a site and an
 * identifier, the record read from the percent-encoded JSON of a script element, the pages that
 * give no record, and image posts whose pictures take the video's place. Pages come either from
 * fixture files under the test data directory or from PageOf, which wraps a JSON text the way the
 * site encodes it, so a case can state only the members it needs.
 */
#include "video/douyin_extraction.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/percent_encode.h"

namespace shiliu {
namespace {

// A page whose script element holds this JSON, encoded as the site encodes it.
std::string PageOf(const std::string& json) {
  // Percent-encoding the whole JSON means the extraction must decode it once before parsing, so
  // quotes and non-ASCII text in a case go through the same decoding as on a fixture page.
  return "<script id=\"RENDER_DATA\" type=\"application/json\">" + test::PercentEncode(json) +
         "</script>";
}

// Reads the fixture as raw bytes; a file that cannot be opened gives an empty string, for which
// ExtractDouyinPage gives no record, so the ASSERT that follows fails at once.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(SHILIU_TEST_DATA_DIR) + "/video/fixtures/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The path is joined after exactly one slash: the trailing slash of the second site is not
// doubled.
TEST(DouyinExtractionTest, PageAddressJoinsTheSiteAndTheIdentifier) {
  EXPECT_EQ(DouyinPageAddress("https://www.douyin.com", "7312345678901234567"),
            "https://www.douyin.com/discover?modal_id=7312345678901234567");
  EXPECT_EQ(DouyinPageAddress("http://127.0.0.1:8080/", "42"),
            "http://127.0.0.1:8080/discover?modal_id=42");
}

// This fixture names MEDIA_HOST as a literal host, so the expected addresses keep it unchanged;
// only FakeSites::fixturePage replaces it.
TEST(DouyinExtractionTest, ReadsTheRecordFromThePagesJsonScriptElement) {
  std::optional<VideoRecord> record = ExtractDouyinPage(Fixture("douyin_video_page.html"));
  ASSERT_TRUE(record.has_value());
  // The emoji lies outside what the program's text can hold and comes out as "??"; the
  // percent sign of the title is decoded once only.
  EXPECT_EQ(record->title,
            "夏日海边?? 日落时分的浪花，太治愈了！#旅行 #海边 \"Sunset\" & 100% 好心情");
  EXPECT_EQ(record->videoUrl,
            "https://MEDIA_HOST/aweme/v1/play/?video_id=v0d00fg10000cl1a2b3c&ratio=720p&line=0");
  EXPECT_EQ(record->coverUrl, "https://MEDIA_HOST/obj/tos-cn-p-0015/oQAbCdEfGh~tplv-dy-360p.jpeg");
  EXPECT_EQ(record->author, "阿木的旅行日记");
  // The music address is stored as the page gives it, without a scheme added.
  EXPECT_EQ(record->musicUrl, "https://MEDIA_HOST/obj/ies-music/7312345000000000001.mp3");
  // The page carries no link of its own, so the extraction leaves originalLink empty.
  EXPECT_TRUE(record->originalLink.empty());
}

TEST(DouyinExtractionTest, PagesWithoutAPlayAddressGiveNoRecord) {
  // Besides the captcha fixture, the cases lack in turn: any text, a videoDetail (the collection
  // page is well-formed JSON without one), a complete JSON text, pictures or a play address,
  // addresses inside the pictures, and a closing script tag, so the element's end is needed as
  // well as its start.
  const std::pair<const char*, std::string> cases[] = {
      {"captcha page", Fixture("douyin_captcha_page.html")},
      {"empty page", ""},
      {"collection page",
       "<script id=\"RENDER_DATA\" type=\"application/json\">%7B%22app%22%3A%7B%22mixInfo%22%3A"
       "%7B%22mixName%22%3A%22%E5%90%88%E9%9B%86%22%7D%7D%7D</script>"},
      {"broken JSON",
       "<script type=\"application/json\">%7B%22app%22%3A%7B%22videoDetail%22%3A</script>"},
      {"image post without pictures",
       PageOf(R"({"app":{"videoDetail":{"desc":"空","video":{"playApi":""},"images":[]}}})")},
      {"pictures without addresses",
       PageOf(R"({"app":{"videoDetail":{"images":[{"urlList":[]},{"uri":"x"}]}}})")},
      {"unterminated script element",
       "<script type=\"application/json\">%7B%22app%22%3A%7B%22videoDetail%22%3A%7B%22video%22"
       "%3A%7B%22playApi%22%3A%22%2F%2Fx%22%7D%7D%7D%7D"},
  };
  // SCOPED_TRACE adds the case's name to any failure, which otherwise would report only this
  // loop's line.
  for (const auto& [what, page] : cases) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(ExtractDouyinPage(page).has_value());
  }
}

TEST(DouyinExtractionTest, AnImagePostGivesItsPicturesInOrder) {
  std::optional<VideoRecord> record = ExtractDouyinPage(Fixture("douyin_note_page.html"));
  ASSERT_TRUE(record.has_value());
  EXPECT_TRUE(record->isImagePost());
  EXPECT_EQ(record->title, "九月的第一条祝福，送给你 #九月你好 #图文");
  EXPECT_EQ(record->author, "阿木的旅行日记");
  EXPECT_TRUE(record->videoUrl.empty());
  EXPECT_EQ(record->coverUrl, "https://MEDIA_HOST/obj/tos-cn-i-0813/oYpic1AbCdEf~noop.jpeg");
  EXPECT_EQ(record->musicUrl, "https://MEDIA_HOST/obj/ies-music/7273500920660691771.mp3");
  // The first address of each picture, its signature decoded once only.
  const std::string query =
      "?x-expires=1734000000&x-signature=%s&from=3213915784&s=PackSourceEnum_PUBLISH&se=false"
      "&sc=image&biz_tag=aweme_images";
  // Builds the expected address of picture n from its number, extension and the shared query. The
  // "%s" marker is plain text replaced once by find and replace, not a format directive, so the
  // percent escapes inside the signature reach the expected string untouched.
  auto picture = [&query](int n, const std::string& ext, const std::string& signature) {
    std::string q = query;
    q.replace(q.find("%s"), 2, signature);
    return "https://MEDIA_HOST/tos-cn-i-0813/oYpic" + std::to_string(n) +
           "AbCdEf~tplv-dy-aweme-images:q75." + ext + q;
  };
  // The third picture is a PNG among WebPs, so the extension is read per picture and the order
  // follows the page.
  EXPECT_EQ(record->imageUrls, (std::vector<std::string>{picture(1, "webp", "sZ17%2BwEaJ%3D"),
                                                         picture(2, "webp", "m78j%2FcD9%3D"),
                                                         picture(3, "png", "p0TF%3D")}));
}

TEST(DouyinExtractionTest, AnImagePostWithoutACoverShowsItsFirstPicture) {
  // Addresses without a scheme get one, as the page's other addresses do; a picture
  // without an address is left out.
  std::optional<VideoRecord> record = ExtractDouyinPage(
      PageOf(R"({"app":{"videoDetail":{"desc":"两张","video":{"playApi":""},"images":[)"
             R"({"urlList":["//p3.example/a.webp","//p9.example/a.jpeg"]},{"urlList":[]},)"
             R"({"urlList":["https://p3.example/b.jpeg"]}]}}})"));
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->imageUrls,
            (std::vector<std::string>{"https://p3.example/a.webp", "https://p3.example/b.jpeg"}));
  // The page gives no cover, so the cover is the first kept picture address, scheme included.
  EXPECT_EQ(record->coverUrl, "https://p3.example/a.webp");
  EXPECT_TRUE(record->musicUrl.empty());
  EXPECT_TRUE(record->author.empty()) << "the page names no author";
}

TEST(DouyinExtractionTest, PicturesMakeAnImagePostWhateverThePlayAddress) {
  // Real image posts carry their background music as play address too; it is never taken
  // for a video, and stands in for the music only where the page names none.
  const struct {
    const char* what;
    const char* video;
    const char* music;
    const char* expectedMusic;
  } cases[] = {
      {"music as play address and as music",
       R"({"playAddr":[{"src":"//m.example/bgm.mp3"}],)"
       R"("playApi":"//m.example/bgm.mp3"})",
       R"({"playUrl":{"uri":"https://m.example/bgm.mp3"}})", "https://m.example/bgm.mp3"},
      {"music as play address only", R"({"playApi":"//m.example/bgm.mp3"})",
       R"({"playUrl":{"uri":""}})", "https://m.example/bgm.mp3"},
      {"no play address", R"({"playAddr":[],"playApi":""})",
       R"({"playUrl":{"uri":"https://m.example/own.mp3"}})", "https://m.example/own.mp3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Built by concatenation so only the video and music members change between cases; awemeType
    // 68, the description and the single picture stay fixed.
    std::optional<VideoRecord> record =
        ExtractDouyinPage(PageOf(std::string(R"({"app":{"videoDetail":{"awemeType":68,)") +
                                 R"("desc":"图","video":)" + c.video + R"(,"music":)" + c.music +
                                 R"(,"images":[{"urlList":["https://p.example/1.webp"]}]}}})"));
    ASSERT_TRUE(record.has_value());
    EXPECT_TRUE(record->isImagePost());
    EXPECT_EQ(record->videoUrl, "");
    EXPECT_EQ(record->musicUrl, c.expectedMusic);
    EXPECT_EQ(record->imageUrls, std::vector<std::string>{"https://p.example/1.webp"});
  }
}

TEST(DouyinExtractionTest, AVideoPageIsNoImagePost) {
  // The same fixture the first test reads as a video with a play address; here it must not count
  // as an image post.
  std::optional<VideoRecord> record = ExtractDouyinPage(Fixture("douyin_video_page.html"));
  ASSERT_TRUE(record.has_value());
  EXPECT_FALSE(record->isImagePost());
}

}  // namespace
}  // namespace shiliu
