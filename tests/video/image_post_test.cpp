/*
 * Tests the image post helpers: the stored text of a picture list and its reader, the summary
 * line, the naming of picture files after a base path, and the line that reports how many picture
 * downloads worked.
 */
#include "video/image_post.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shiliu {
namespace {

TEST(ImagePostTest, PictureListsReadBackFromTheirStoredText) {
  const std::vector<std::string> lists[] = {
      {"https://p3.example/1.webp?x-signature=a%2Bb&from=1"},
      {"https://p/1.jpeg", "https://p/2.webp", "https://p/\"3\".png"},
  };
  for (const auto& list : lists) EXPECT_EQ(ReadImageList(ImageListText(list)), list);
  EXPECT_EQ(ImageListText({}), "");
}

TEST(ImagePostTest, StoredTextThatIsNoPictureListGivesNone) {
  // A non-array, a bare string, and unclosed or deeply nested brackets all read as no pictures.
  // The 100000-deep nesting below must likewise give an empty list.
  for (const std::string text : {"", "null", "{}", "\"https://p/1.jpeg\"", "[", "[[[[[[[[[["}) {
    EXPECT_TRUE(ReadImageList(text).empty()) << text;
  }
  EXPECT_TRUE(ReadImageList(std::string(100000, '[') + std::string(100000, ']')).empty());
  // Empty entries are dropped and the real URL is kept.
  EXPECT_EQ(ReadImageList(R"(["", "https://p/1.jpeg", ""])"),
            std::vector<std::string>{"https://p/1.jpeg"});
}

TEST(ImagePostTest, SummarySaysItIsAnImagePostAndHowManyPictures) {
  EXPECT_EQ(ImagePostSummary(6), "图文作品：共 6 张图片");
}

TEST(ImagePostTest, PicturesBecomeNumberedFilesSharingTheBase) {
  const std::vector<PictureFile> files =
      PictureFiles("/d/九月_1734000000000", {"https://p/a.webp", "https://p/b.jpeg"});
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].url, "https://p/a.webp");
  // Each file gets .jpg whatever the URL's extension, numbered from 1 after an underscore on the
  // shared base.
  EXPECT_EQ(files[0].path, "/d/九月_1734000000000_1.jpg");
  EXPECT_EQ(files[0].kind, "图片1");
  EXPECT_EQ(files[1].path, "/d/九月_1734000000000_2.jpg");
  EXPECT_EQ(files[1].kind, "图片2");
  EXPECT_TRUE(PictureFiles("/d/x", {}).empty());
}

TEST(ImagePostTest, PicturesLineSaysHowManyFailed) {
  EXPECT_EQ(PicturesLine(3, 3), "【 图 集 】：3 张图片下载成功！");
  // One success out of 3 is reported as 3 − 1 = 2 failed, with the total given.
  EXPECT_EQ(PicturesLine(1, 3), "【 图 集 】：2 张图片下载失败（共 3 张）！请稍后重试！");
}

}  // namespace
}  // namespace shiliu
