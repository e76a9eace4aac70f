#include "blogger/works_page.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "text/json_document.h"

namespace shiliu {
namespace {

JsonDocument LoadFixture(const std::string& name) {
  std::ifstream in(std::string(SHILIU_TEST_DATA_DIR) + "/blogger/fixtures/" + name,
                   std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  JsonDocument page;
  EXPECT_TRUE(page.Parse(text.str())) << name;
  return page;
}

TEST(WorksPageTest, ReadsOneRowPerWorkWithAnId) {
  const JsonDocument page = LoadFixture("works_page_mixed.json");
  EXPECT_EQ(FirstWorkId(page), "7301000000000000001");

  const std::vector<WorksRow> rows = ReadWorksPage(page);
  ASSERT_EQ(rows.size(), 4u);  // the work with an empty id has no row

  // The third play address is preferred; the description keeps its text, the emoji
  // (outside what GBK holds) reads as "??".
  EXPECT_EQ(rows[0], (WorksRow{"竖屏作品 #日常 ??",
                               "https://p1.example.test/cover/a1.jpeg?x-expires=1&sc=origin_cover",
                               "https://www.example.test/aweme/v1/play/?video_id=a1&ratio=720p",
                               "https://media.example.test/music/a1.mp3", "待命", "0"}));
  // Two play addresses: the first; empty description: "无题"; 1920 wide, 1080 high.
  EXPECT_EQ(rows[1].title, "无题");
  EXPECT_EQ(rows[1].videoUrl, "https://v1.example.test/play/a3?line=0");
  EXPECT_EQ(rows[1].orientation, "1");
  // An image post: its play addresses are the background music; square, no music uri.
  EXPECT_EQ(rows[2].videoUrl, "https://media.example.test/music/a4-bgm.mp3");
  EXPECT_EQ(rows[2].musicUrl, "");
  EXPECT_EQ(rows[2].orientation, "1");
  // No sizes at all count as landscape.
  EXPECT_EQ(rows[3].videoUrl, "https://v3.example.test/play/a5");
  EXPECT_EQ(rows[3].orientation, "1");
}

TEST(WorksPageTest, AnImagePostRowCarriesItsPicturesAndAMarker) {
  const std::vector<WorksRow> rows = ReadWorksPage(LoadFixture("works_page_mixed.json"));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[2].title, "【图文】图文作品");
  EXPECT_EQ(rows[2].imageUrls, std::vector<std::string>{"https://p1.example.test/image/a4-1.webp"});
  EXPECT_EQ(rows[2].coverUrl, "https://p1.example.test/cover/a4.jpeg");
  for (size_t video : {0u, 1u, 3u}) {
    EXPECT_TRUE(rows[video].imageUrls.empty()) << video;
    EXPECT_EQ(rows[video].title.find("图文"), std::string::npos) << video;
  }

  // Without a cover of its own, the first picture stands for it.
  JsonDocument page;
  page.Parse(
      R"({"aweme_list":[{"aweme_id":"7","desc":"","images":[)"
      R"({"url_list":["https://p/1.webp","https://p/1.jpeg"]},{"url_list":["https://p/2.png"]}],)"
      R"("video":{"play_addr":{"url_list":["https://m/bgm.mp3"]}}}]})");
  const std::vector<WorksRow> untitled = ReadWorksPage(page);
  ASSERT_EQ(untitled.size(), 1u);
  EXPECT_EQ(untitled[0].title, "【图文】无题");
  EXPECT_EQ(untitled[0].coverUrl, "https://p/1.webp");
  EXPECT_EQ(untitled[0].imageUrls,
            (std::vector<std::string>{"https://p/1.webp", "https://p/2.png"}));
}

TEST(WorksPageTest, PagesWithoutWorksGiveNoRows) {
  for (const char* text : {"", "not json", "{}", "{\"aweme_list\":[]}", "{\"aweme_list\":{}}",
                           "[{\"aweme_id\":\"1\"}]", "{\"aweme_list\":[{\"aweme_id\":\"\"}]}"}) {
    JsonDocument page;
    page.Parse(text);
    EXPECT_EQ(FirstWorkId(page), "") << text;
    EXPECT_TRUE(ReadWorksPage(page).empty()) << text;
  }
}

TEST(WorksPageTest, PortraitOnlyWhenHigherThanWide) {
  EXPECT_EQ(WorkOrientation(1920, 1080), "0");
  EXPECT_EQ(WorkOrientation(1080, 1920), "1");
  EXPECT_EQ(WorkOrientation(1080, 1080), "1");
  EXPECT_EQ(WorkOrientation(0, 0), "1");
  EXPECT_EQ(WorkOrientation(1, 0), "0");
}

}  // namespace
}  // namespace shiliu
