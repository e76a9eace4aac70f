// Export and import of the collection data file "数据.ini" through the window.
#include <chrono>
#include <filesystem>

#include "app/bytes_on_disk.h"
#include "app/paths.h"
#include "collection/gui/collection_controls.h"
#include "collection/gui/collection_window.h"
#include "collection/gui/collection_window_fixture.h"
#include "support/gui/gui_actions.h"
#include "text/gbk_codec.h"
#include "ui/clipboard.h"
#include "ui/form.h"
#include "ui/message_box.h"

namespace shiliu {
namespace {

using namespace collection_controls;

class CollectionTransferTest : public test::CollectionWindowTest {
 protected:
  std::string dataFile() const { return collectionFolder() + "数据.ini"; }
};

// Marked rows 7, 5 and 2 are exported, imported into a fresh window as exactly those rows
// (7 on top, unmarked, standing by), and exported again from there to the same bytes.
TEST_F(CollectionTransferTest, ExportedRowsImportIntoAFreshWindowAndExportTheSame) {
  m_site.setEpisodes(14);
  openWindow();
  parse(m_site.collectionLink());
  mark(form(), {"7", "5", "2"});
  m_boxes.answerNext(ui::kAnswerNo);
  test::ClickButton(form(), kExportButton);
  EXPECT_EQ(boxes().back().text, "导出成功 !  是否 打开所在目录 ?");
  EXPECT_EQ(boxes().back().flags, ui::kMessageYesNo);
  const std::string exported = test::ReadBytes(dataFile());
  ASSERT_FALSE(exported.empty());
  EXPECT_NE(exported.find(Utf8ToGbkBytes("\r\n原链=" + m_site.collectionLink() + "\r\n")),
            std::string::npos);
  const std::vector<EpisodeRow> parsedRows = rows(form());

  ui::Form& fresh = openWindow().form();
  m_shell.setChosenFile(dataFile());
  ui::SetClipboardText("");
  test::ClickButton(fresh, kImportButton);
  settle();
  ASSERT_EQ(m_shell.dialogs().size(), 1u);
  EXPECT_EQ(m_shell.dialogs()[0].title, "导入合集 数据.ini");
  EXPECT_EQ(m_shell.dialogs()[0].filter, "数据文本（*.ini）|*.ini");
  EXPECT_EQ(m_shell.dialogs()[0].fileName, DownloadRoot() + "数据.ini");
  EXPECT_EQ(boxes().back().text, "全部导入完成");

  EXPECT_EQ(fresh.text(kCollectionTitleLabel), "我的合集");
  EXPECT_EQ(fresh.text(kAuthorLabel), "作者");
  EXPECT_EQ(fresh.text(kEpisodesLabel), "更新至  14  集");
  EXPECT_EQ(fresh.text(kLinkLabel), m_site.collectionLink());
  EXPECT_EQ(ui::ClipboardText(), m_site.collectionLink());
  EXPECT_TRUE(fresh.hasPicture(kCollectionCover));
  EXPECT_EQ(rows(fresh),
            (std::vector<EpisodeRow>{parsedRows[14 - 7], parsedRows[14 - 5], parsedRows[14 - 2]}));
  EXPECT_EQ(statuses(fresh), std::vector<std::string>(3, kStandbyStatus));
  for (int row = 0; row < 3; ++row) EXPECT_FALSE(fresh.isRowChecked(kEpisodeList, row));

  // Exporting into the existing file asks first; No writes nothing, Yes replaces it.
  test::ClickButton(fresh, kSelectAllButton);
  test::WriteBytes(dataFile(), "earlier");
  m_boxes.answerNext(ui::kAnswerNo);
  test::ClickButton(fresh, kExportButton);
  EXPECT_EQ(boxes().back().text, "数据已经存在 , 将会 覆盖 , 是否继续 ?");
  EXPECT_EQ(test::ReadBytes(dataFile()), "earlier");
  m_boxes.answerNext(ui::kAnswerYes);
  m_boxes.answerNext(ui::kAnswerNo);
  test::ClickButton(fresh, kExportButton);
  EXPECT_EQ(test::ReadBytes(dataFile()), exported);
}

TEST_F(CollectionTransferTest, ExportWithoutMarksWritesTheSummaryOnly) {
  m_site.setEpisodes(3);
  openWindow();
  parse(m_site.collectionLink());
  m_boxes.answerNext(ui::kAnswerYes);
  test::ClickButton(form(), kExportButton);
  const std::string file = GbkBytesToUtf8(test::ReadBytes(dataFile()));
  EXPECT_EQ(file.rfind("[合集信息]\r\n标题=我的合集\r\n作者=作者\r\n集数=3\r\n", 0), 0u);
  EXPECT_EQ(file.find("集数详情"), std::string::npos);
  EXPECT_EQ(m_shell.openedFolders(), std::vector<std::string>{collectionFolder()});
}

// A crafted data file imports at once and its episodes download inside the download
// root only; a cancelled dialog changes nothing.
TEST_F(CollectionTransferTest, HostileDataFileImportsSafelyAndQuickly) {
  m_site.setEpisodes(3);
  const std::string media = m_site.origin() + "/media/";
  const std::string file =
      "[合集信息]\r\n标题=../../逃逸/..\r\n作者=x\r\n集数=2000000000\r\n原链=https://x/\r\n"
      "封面=" +
      media +
      "collection.jpg\r\n[集数详情]\r\n"
      "集数1={\"集\":[\"../../1\"],\"标题\":[\"../../../第一集/..\"],\"视频\":[\"" +
      media +
      "1.mp4\"],\"横竖\":[\"0\"]}\r\n"
      "集数2=not json at all\r\n"
      "集数3={\"集\":[\"/etc/3\"],\"标题\":[\"/tmp/第三集\"],\"视频\":[\"" +
      media +
      "3.mp4\"],\"横竖\":[\"1\"]}\r\n"
      "集数1999999999={\"集\":[\"9\"],\"标题\":[\"..\\\\..\\\\最后\"],\"视频\":[\"" +
      media + "2.mp4\"]}\r\n";
  const std::string path = m_run.file("crafted.ini");
  test::WriteBytes(path, Utf8ToGbkBytes(file));
  openWindow();
  form().setText(kLinkLabel, "kept");
  test::ClickButton(form(), kImportButton);  // the dialog is cancelled
  EXPECT_EQ(form().text(kLinkLabel), "kept");

  m_shell.setChosenFile(path);
  const auto start = std::chrono::steady_clock::now();
  test::ClickButton(form(), kImportButton);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  ASSERT_EQ(form().rowCount(kEpisodeList), 3);
  EXPECT_EQ(form().cellText(kEpisodeList, 0, kNumberColumn), "9");
  EXPECT_EQ(form().cellText(kEpisodeList, 2, kNumberColumn), "../../1");
  EXPECT_EQ(form().text(kEpisodesLabel), "更新至  2000000000  集");

  test::ClickButton(form(), kSelectAllButton);
  press(form(), kDownloadVideoButton);
  EXPECT_EQ(boxes().back().text, "成功 : 3  个\r\n失败 : 0  个\r\n\r\n是否 打开 所在目录?");
  std::vector<std::string> everything;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(m_run.path()))
    everything.push_back(std::filesystem::relative(entry.path(), m_run.path()).string());
  std::sort(everything.begin(), everything.end());
  EXPECT_EQ(everything,
            (std::vector<std::string>{
                "crafted.ini", "已解析视频", "已解析视频/逃逸", "已解析视频/逃逸/1_第一集.mp4",
                "已解析视频/逃逸/3_tmp第三集.mp4", "已解析视频/逃逸/9_最后.mp4"}));
}

}  // namespace
}  // namespace shiliu
