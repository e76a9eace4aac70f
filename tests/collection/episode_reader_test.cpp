/*
 * Tests HasEpisode and ReadEpisode on a page document, one JSON entry at a time. For each entry it
 * checks whether index 0 counts as complete and which EpisodeRow it reads as. PageWith puts the
 * entry as the only element of mixInfo.data, so index 0 is that entry and index 1 is past the end.
 * The cases cover several rules: addresses starting with "//" gain "https:", playApi wins over
 * playAddr, and width greater than height sets the last field to "1", even when the sizes are
 * strings. They also cover title cleaning and image posts.
 */
#include "collection/episode_reader.h"

#include <gtest/gtest.h>

#include "text/json_document.h"

namespace shiliu {
namespace {

// A page document whose window holds the one entry given as JSON.
JsonDocument PageWith(const std::string& entry) {
  JsonDocument page;
  // The entry is spliced in as raw text, so each case must itself be valid JSON for the page to
  // parse.
  page.Parse(R"({"mixInfo":{"data":[)" + entry + "]}}");
  return page;
}

// Every expected row has an empty number, because no entry carries one. An entry without playApi
// still reads its playAddr but is not complete. Non-numeric sizes such as "wide" read as not
// landscape.
TEST(EpisodeReaderTest, EntriesBecomeRows) {
  const struct {
    const char* what;
    std::string entry;
    bool complete;
    EpisodeRow row;
  } cases[] = {
      {"complete portrait entry",
       R"({"desc":"第三集 · 完结!","video":{"width":720,"height":1280,"playAddr":[{"src":"//a/3"}],
           "playApi":"//b/3","originCoverUrlList":["https://c/3.jpg"]},
           "music":{"playUrl":{"uri":"https://m/3.mp3"}}})",
       true,
       {"", "第三集完结", "https://c/3.jpg", "https://b/3", "https://m/3.mp3", "0"}},
      {"landscape, no playApi: the play address is used, but the entry is incomplete",
       R"({"desc":"x","video":{"width":1920,"height":1080,"playAddr":[{"src":"//a/4"}],"playApi":""}})",
       false,
       {"", "x", "", "https://a/4", "", "1"}},
      {"no address at all, no description",
       R"({"video":{"width":1080,"height":1080}})",
       false,
       {"", "无题", "", "https:", "", "0"}},
      {"description of emoji and punctuation only cleans to nothing",
       R"({"desc":"🎬！！","video":{"width":"wide","height":"x","playAddr":[{"src":"//a"}],"playApi":"//b"}})",
       true,
       {"", "", "", "https://b", "", "0"}},
      {"string sizes count as numbers",
       R"({"desc":"y","video":{"width":"1280","height":"720","playAddr":[{"src":"//a"}],"playApi":"//b"}})",
       true,
       {"", "y", "", "https://b", "", "1"}},
      {"image post: pictures instead of a video, a marker before the title; its play "
       "address is its music",
       R"({"desc":"九月 图集","awemeType":68,"video":{"width":1080,"height":1440,
           "playAddr":[{"src":"//m/9.mp3"}],"playApi":"//m/9.mp3",
           "originCoverUrlList":["https://c/9.jpg"]},"music":{"playUrl":{"uri":"https://m/9.mp3"}},
           "images":[{"urlList":["https://p/1.webp","https://p/1.jpeg"]},{"urlList":["//p/2.png"]}]})",
       true,
       {"",
        "【图文】九月图集",
        "https://c/9.jpg",
        "https://m/9.mp3",
        "https://m/9.mp3",
        "0",
        {"https://p/1.webp", "https://p/2.png"}}},
      {"image post without a cover of its own shows its first picture",
       R"({"desc":"","video":{"width":1080,"height":1080},"images":[{"urlList":["https://p/1.webp"]}]})",
       true,
       {"", "【图文】无题", "https://p/1.webp", "", "", "0", {"https://p/1.webp"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const JsonDocument page = PageWith(c.entry);
    // Completeness does not depend on having a video address: the image post with no addresses at
    // all still counts as complete.
    EXPECT_EQ(HasEpisode(page, 0), c.complete);
    EXPECT_EQ(ReadEpisode(page, 0), c.row);
    EXPECT_FALSE(HasEpisode(page, 1));  // past the window's end
  }
}

}  // namespace
}  // namespace shiliu
