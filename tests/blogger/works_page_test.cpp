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
