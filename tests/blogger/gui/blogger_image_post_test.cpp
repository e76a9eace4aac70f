// An image post in the blogger window's works list: marked as one in its title, its
// "视频" download saves its pictures, not its background music.
#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/paths.h"
#include "blogger/gui/blogger_controls.h"
#include "blogger/works_row.h"
#include "blogger_window_fixture.h"
#include "support/gui/gui_actions.h"

namespace shiliu::test {
namespace {

using namespace blogger_controls;
using namespace std::chrono_literals;

std::string BytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

using BloggerImagePostTest = BloggerWindowTest;

TEST_F(BloggerImagePostTest, ImagePostRowIsMarkedAndDownloadsItsPictures) {
  m_site.addImagePost();
  ASSERT_TRUE(visitBlogger("first", 1));
  ASSERT_TRUE(analyse());
  const std::vector<std::string> titles = column(kWorksTitleColumn);
  ASSERT_EQ(titles.size(), 21u);
  EXPECT_EQ(titles.back(), "【图文】图文 1-20");
  for (size_t row = 0; row + 1 < titles.size(); ++row)
    EXPECT_EQ(titles[row].find("图文"), std::string::npos) << titles[row];

  // The analysis leaves the last row current; another row first, so that choosing the
  // image post shows its details.
  const int post = 20;
  ClickRow(form(), kWorksList, 0);
  ClickRow(form(), kWorksList, post);
  EXPECT_EQ(form().text(kVideoLabel), "图文作品：共 2 张图片");

  form().setRowChecked(kWorksList, post, true);
  form().setChecked(kVideoBox, true);
  ASSERT_TRUE(ClickButton(form(), kDownloadCheckedButton));
  ASSERT_TRUE(WaitUntil([&] { return statusReports().front() == "恭喜!已全部执行完成"; }, 15s));
  const std::vector<std::string> files = downloadedFiles(BloggerSite::kNickname);
  ASSERT_EQ(files.size(), 2u);
  std::smatch match;
  ASSERT_TRUE(std::regex_match(files[0], match, std::regex(R"((图文图文120_\d{13})_1\.webp)")))
      << files[0];
  EXPECT_EQ(files[1], match[1].str() + "_2.png");
  const std::string folder = DownloadRoot() + BloggerSite::kNickname + "/";
  EXPECT_EQ(BytesOf(folder + files[0]), BloggerSite::ImagePostPicture(1));
  EXPECT_EQ(BytesOf(folder + files[1]), BloggerSite::ImagePostPicture(2));
}

}  // namespace
}  // namespace shiliu::test
