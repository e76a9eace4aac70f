/*
 * Sets up and checks an image post shown in the video window. SetUp points the fake sites at the
 * note fixture and serves its three pictures, tall cover and music; noteRecord builds the record a
 * parse should produce; the two checks drive the window and compare labels, the picture show, the
 * detail text and the stored history against that record. kPictures and m_pictureBytes are indexed
 * together: picture i + 1 of the note is entry i of both.
 */
#include "video/gui/image_post_window_fixture.h"

#include <QBuffer>
#include <QImage>

#include "app/settings_file.h"
#include "support/gui/gui_actions.h"
#include "ui/form.h"
#include "video/gui/picture_show.h"
#include "video/gui/video_controls.h"
#include "video/gui/video_window.h"
#include "video/history_record.h"
#include "video/parse_history.h"

namespace shiliu::test {
namespace {

// A 1080 x 1440 single-colour picture, taller than wide, encoded in the named format so each
// served file is in the format its Content-Type names.
std::string Picture(QRgb color, const char* format) {
  QImage image(1080, 1440, QImage::Format_RGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes.toStdString();
}

}  // namespace

ImagePostWindowTest::ImagePostWindowTest()
    : kPictures{{"webp", "image/webp", "webp"},
                {"webp", "image/webp", "webp"},
                {"png", "image/png", "png"}},
      m_pictureBytes{Picture(0xFF2E86C1, "WEBP"), Picture(0xFF28B463, "WEBP"),
                     Picture(0xFFF1C40F, "PNG")} {}

// The base SetUp runs first; the pure virtual shareAnswer() can be called here, unlike in the
// constructor, because by SetUp the derived suite's object is fully constructed.
void ImagePostWindowTest::SetUp() {
  VideoWindowTest::SetUp();
  m_sites.setShareAnswer(shareAnswer());
  m_sites.setVideoPage(m_sites.fixturePage("douyin_note_page.html"));
  for (size_t i = 0; i < kPictures.size(); ++i) {
    // Paths are registered without the query; the media host matches on path only, so the signed
    // query in the page's addresses need not match anything.
    m_sites.setMedia("/tos-cn-i-0813/oYpic" + std::to_string(i + 1) +
                         "AbCdEf~tplv-dy-aweme-images:q75." + kPictures[i].ext,
                     m_pictureBytes[i], kPictures[i].type);
  }
  m_sites.setMedia("/obj/tos-cn-i-0813/oYpic1AbCdEf~noop.jpeg", FakeSites::PortraitCover(),
                   "image/jpeg");
  m_sites.setMedia("/obj/ies-music/7273500920660691771.mp3", FakeSites::MusicBytes(), "audio/mpeg");
}

VideoRecord ImagePostWindowTest::noteRecord(const std::string& link) const {
  const std::string media = "https://" + m_sites.mediaHost();
  VideoRecord record{"九月的第一条祝福，送给你 #九月你好 #图文",
                     media + "/obj/tos-cn-i-0813/oYpic1AbCdEf~noop.jpeg",
                     "",
                     media + "/obj/ies-music/7273500920660691771.mp3",
                     link,
                     kPortrait};
  const std::string query =
      "?x-expires=1734000000&x-signature=%s&from=3213915784&s=PackSourceEnum_PUBLISH&se=false"
      "&sc=image&biz_tag=aweme_images";
  // The signatures stay percent-encoded, matching the single decoding pass the extraction makes
  // over the page.
  const char* signatures[] = {"sZ17%2BwEaJ%3D", "m78j%2FcD9%3D", "p0TF%3D"};
  for (size_t i = 0; i < kPictures.size(); ++i) {
    std::string q = query;
    q.replace(q.find("%s"), 2, signatures[i]);
    record.imageUrls.push_back(media + "/tos-cn-i-0813/oYpic" + std::to_string(i + 1) +
                               "AbCdEf~tplv-dy-aweme-images:q75." + kPictures[i].ext + q);
  }
  return record;
}

void ImagePostWindowTest::expectNoteShownAndRemembered(const std::string& link,
                                                       const std::string& savedLines) {
  using namespace video_controls;
  const VideoRecord expected = noteRecord(link);
  // The first request to the Douyin site must be the note's modal_id page, so the identifier was
  // reached from the share link's answer.
  EXPECT_EQ(m_sites.douyinRequests().at(0).target, std::string("/discover?modal_id=") + kNoteId);
  EXPECT_EQ(form().text(kTitleLabel), expected.title);
  EXPECT_EQ(form().text(kVideoLabel), "图文作品：共 3 张图片");
  EXPECT_EQ(form().text(kCoverLabel), expected.coverUrl);
  EXPECT_EQ(form().text(kMusicLabel), expected.musicUrl);
  EXPECT_TRUE(boxes().empty());

  // The music plays unseen while the pictures take the video's place in the tall area.
  PlayerControl& player = window().portraitPlayer();
  EXPECT_EQ(player.url(), expected.musicUrl);
  EXPECT_FALSE(player.isShown());
  EXPECT_FALSE(window().landscapePlayer().isShown());
  const PictureShow& show = window().pictureShow();
  ASSERT_TRUE(WaitUntil([&show] { return show.arrived() == 3; }, std::chrono::seconds(10)));
  EXPECT_STREQ(show.picture(), kPortraitPicture);
  // Waiting up to two periods for index 1 shows that the pictures take turns rather than the first
  // staying up.
  ASSERT_TRUE(WaitUntil([&show] { return show.shownIndex() == 1; },
                        std::chrono::milliseconds(PictureShow::kPeriodMs * 2)));
  EXPECT_EQ(form().text(kLandscapeDetail),
            "解 析 成 功 ！\r\n左边列表：左单击看详情，左双击播放，右单击下载\r\n\r\n原连接：" +
                link + "\r\n标题：\r\n" + expected.title + "\r\n\r\n图文作品：共 3 张图片\r\n\r\n" +
                savedLines);

  // The history keeps the pictures beside the usual members.
  ASSERT_EQ(form().rowCount(kHistoryList), 1);
  EXPECT_EQ(form().cellText(kHistoryList, 0, 1), expected.title);
  EXPECT_EQ(form().cellText(kHistoryList, 0, 3), "");
  // The first history entry is stored under "数据1"; its text must equal HistoryRecordText of the
  // expected record, and the search below checks that the pictures are written under "图集" as https
  // addresses.
  const std::string stored = SettingsFile::Read(kHistorySection, "数据1");
  EXPECT_EQ(stored, HistoryRecordText(expected));
  EXPECT_NE(stored.find("\"图集\":[\"https://"), std::string::npos);
}

VideoRecord ImagePostWindowTest::restoreAndPlayNoteFromHistory() {
  using namespace video_controls;
  const VideoRecord note = noteRecord("https://v.douyin.com/iNoTe8x/");
  StoreInHistory(note);
  // The note is stored first and this video second, and the note then shows as row 1, below the
  // video.
  StoreInHistory({"一个视频", "", "https://v/1", "", "https://v.douyin.com/a1/", kLandscape});
  SettingsFile::WriteFlag("视频", false);
  openWindow();
  EXPECT_EQ(form().rowCount(kHistoryList), 2);

  // A single click fills the labels from the stored note; the double click that follows plays its
  // music without showing the player.
  ClickRow(form(), kHistoryList, 1);
  EXPECT_EQ(form().text(kTitleLabel), note.title);
  EXPECT_EQ(form().text(kVideoLabel), "图文作品：共 3 张图片");
  EXPECT_EQ(form().text(kMusicLabel), note.musicUrl);

  DoubleClickRow(form(), kHistoryList, 1);
  EXPECT_EQ(window().portraitPlayer().url(), note.musicUrl);
  EXPECT_FALSE(window().portraitPlayer().isShown());
  const PictureShow& show = window().pictureShow();
  EXPECT_TRUE(WaitUntil([&show] { return show.arrived() == 3; }, std::chrono::seconds(10)));
  return note;
}

}  // namespace shiliu::test
