/*
 * Tests for how a collection's page address is built and how the episode data is cut out of a
 * saved page. CollectionObjectText percent-decodes the page, undoes the script-string escapes and
 * keeps the first brace-balanced object after its markers. JsonDocument then reads the summary and
 * episode window from that text, and ReadEpisode turns one entry into a row. FirstJsonObject is
 * the brace matcher, tested here on its own.
 */
#include "collection/collection_page.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "collection/episode_reader.h"
#include "text/json_document.h"

namespace shiliu {
namespace {

// Reads the fixture as raw bytes. A missing file gives empty text, and parsing it fails the ASSERT
// in the page test.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(SHILIU_TEST_DATA_DIR) + "/collection/fixtures/" + name,
                   std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CollectionPageTest, PageAddressesJoinTheSiteIdentifierAndEpisode) {
  // The identifier becomes a "/collection/" path. A trailing slash on the site is not doubled, and
  // an episode number adds one more segment.
  EXPECT_EQ(CollectionPage("https://www.douyin.com", "72"), "https://www.douyin.com/collection/72");
  EXPECT_EQ(CollectionPage("https://127.0.0.1:8443/", "72", 13),
            "https://127.0.0.1:8443/collection/72/13");
}

// The saved page undoes every layer: percent-encoding (UTF-8), the script escapes in
// their order, and the cut of the data object, which stops before the related object
// that follows it.
TEST(CollectionPageTest, SavedPageGivesTheSummaryAndTheEpisodeWindow) {
  JsonDocument page;
  ASSERT_TRUE(page.Parse(CollectionObjectText(Fixture("collection_page.html"))));
  // All values come back as GBK-decoded text, so the total is the string "3".
  EXPECT_EQ(page.GetText("aweme.detail.mixInfo.totalEpisode"), "3");
  EXPECT_EQ(page.GetText("aweme.detail.mixInfo.mixName"), "《山海》纪录片·第一季 ??");
  EXPECT_EQ(page.GetText("aweme.detail.mixInfo.cover"),
            "https://p3.example.com/mix/cover.jpeg?a=1&b=2");
  // A character GBK lacks comes out as "?", like every text the program reads.
  EXPECT_EQ(page.GetText("aweme.detail.authorInfo.nickname"), "山海 Studio ?");
  // The window holds three entries, matching the claimed total of 3.
  EXPECT_EQ(page.GetCount("mixInfo.data"), 3);
  EXPECT_EQ(page.GetText("mixInfo.data[0].desc"), "他说\"开播\"了第二行 ??");

  const EpisodeRow first = ReadEpisode(page, 0);
  // The title is the entry's text with its quotes, spaces and "?" marks dropped.
  EXPECT_EQ(first.title, "他说开播了第二行");
  EXPECT_EQ(first.videoUrl, "https://v3.example.com/play/?video_id=v1&ratio=720p");
  EXPECT_EQ(first.coverUrl, "https://p3.example.com/cover/1.jpeg?x-expires=1700000000&sig=ab");
  EXPECT_EQ(first.musicUrl, "https://sf3.example.com/music/1.mp3");
  EXPECT_EQ(first.orientation, "0");
}

TEST(CollectionPageTest, ObjectTextNeedsBothMarkersAndAClosedObject) {
  // Each case is a script fragment and the object expected from it; any empty expectation means
  // the markers or the closing brace were not found.
  const struct {
    const char* what;
    std::string page;
    std::string object;
  } cases[] = {
      {"first of several objects",
       R"(x,{\"awemeId\":\"1\",\"a\":[1,{\"b\":2}]},{\"awemeId\":\"2\"}]"]))",
       R"({"awemeId":"1","a":[1,{"b":2}]})"},
      {"braces and brackets inside strings", R"(,{\"awemeId\":\"}]\",\"t\":\"{[\\\"\"}]"]))",
       R"({"awemeId":"}]","t":"{[\""})"},
      {"an escaped quote is undone before an escaped backslash", R"(,{\"awemeId\":\"a\\"b\"}]"]))",
       R"({"awemeId":"a\"b"})"},
      {"percent-encoded markers", "%2C%7B%22awemeId%22%3A1%7D%5D%22%5D)", R"({"awemeId":1})"},
      {"no comma before the object", R"({\"awemeId\":\"1\"}]"]))", ""},
      {"no end of the script string", R"(,{\"awemeId\":\"1\"})", ""},
      {"object cut short", R"(,{\"awemeId\":\"1\",\"a\":{]"]))", ""},
      {"captcha page", "<html><body>验证码中间页</body></html>", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CollectionObjectText(c.page), c.object);
  }
}

// Braces inside strings and escaped quotes do not end the object; text that does not begin with
// "{", or never closes, gives "".
TEST(CollectionPageTest, FirstJsonObjectStopsAtTheMatchingBrace) {
  const struct {
    const char* text;
    const char* object;
  } cases[] = {
      {R"({"a":{"b":"}"}},{"c":1})", R"({"a":{"b":"}"}})"},
      {R"({"a":"\\"},1)", R"({"a":"\\"})"},
      {R"({"a":"\"}"})", R"({"a":"\"}"})"},
      {R"( {"a":1})", ""},
      {R"({"a":{})", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FirstJsonObject(c.text), c.object);
  }
}

}  // namespace
}  // namespace shiliu
