// Not a check: the pictures of the video window after a successful parse of a video and
// of an image post for the README, taken against the fake sites. Run by
// scripts/video_window_screenshot under Xvfb, which names the PNG to write and a short
// clip to play in SHILIU_SCREENSHOT and SHILIU_SCREENSHOT_CLIP.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <fstream>
#include <sstream>

#include "app/settings_file.h"
#include "support/gui/gui_actions.h"
#include "ui/form.h"
#include "ui/framed_window.h"
#include "ui/theme.h"
#include "video/gui/video_controls.h"
#include "video/gui/video_window.h"
#include "video/gui/video_window_fixture.h"
#include "video/parse_history.h"

namespace shiliu::test {
namespace {

using namespace video_controls;

// A tall cover: an evening sky over the sea.
std::string SunsetCover() {
  QImage image(1080, 1920, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient sky(0, 0, 0, 1920);
  sky.setColorAt(0.0, QColor(0x2C, 0x3E, 0x70));
  sky.setColorAt(0.55, QColor(0xF3, 0x9C, 0x6B));
  sky.setColorAt(0.56, QColor(0x1F, 0x5F, 0x8B));
  sky.setColorAt(1.0, QColor(0x0B, 0x2A, 0x4A));
  painter.fillRect(image.rect(), sky);
  painter.setBrush(QColor(0xFF, 0xD2, 0x7F));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(QPoint(540, 1040), 170, 170);
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 90);
  return bytes.toStdString();
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

using VideoScreenshot = VideoWindowTest;

TEST_F(VideoScreenshot, DISABLED_ParsedWindow) {
  const char* output = std::getenv("SHILIU_SCREENSHOT");
  ASSERT_NE(output, nullptr) << "SHILIU_SCREENSHOT names the PNG to write";
  ui::theme::Apply(*qApp);
  if (const char* clip = std::getenv("SHILIU_SCREENSHOT_CLIP")) {
    m_sites.setMedia("/aweme/v1/play/", FileBytes(clip));
  }
  m_sites.setMedia("/obj/tos-cn-p-0015/oQAbCdEfGh~tplv-dy-360p.jpeg", SunsetCover());
  // The title without its emoji, which the program's text cannot hold and shows as "??".
  std::string page = m_sites.fixturePage();
  page.erase(page.find("%F0%9F%8C%8A"), 12);
  m_sites.setVideoPage(page);
  const VideoRecord earlier[] = {
      {"城市夜景延时摄影，灯火璀璨", "", "https://v/1", "", "https://v.douyin.com/a1/", 1},
      {"【4K】东方幕华祭·春之章", "", "https://v/2", "", "https://www.bilibili.com/video/BV1", 1},
      {"三分钟学会家常红烧肉", "", "https://v/3", "", "https://v.douyin.com/a3/", 0},
  };
  for (const VideoRecord& record : earlier) StoreInHistory(record);
  SettingsFile::WriteFlag("视频", true);
  SettingsFile::WriteFlag("封面", true);
  openWindow();
  parse("3.84 复制打开抖音，看看【阿木的作品】夏日海边 " + m_sites.shareLink("iRNBho6u"));
  WaitUntil([] { return false; }, std::chrono::milliseconds(1500));
  ASSERT_TRUE(form().window()->grab().save(QString::fromLocal8Bit(output), "PNG"));
}

// A picture of an image post: a coloured ground with a sun and its number, as a WebP.
std::string PostPicture(QColor ground, int number) {
  QImage image(1080, 1440, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient light(0, 0, 0, 1440);
  light.setColorAt(0.0, ground.lighter(150));
  light.setColorAt(1.0, ground);
  painter.fillRect(image.rect(), light);
  painter.setBrush(QColor(0xFF, 0xF3, 0xD6));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(QPoint(540, 560), 220, 220);
  painter.setPen(ground.darker(160));
  QFont font = painter.font();
  font.setPixelSize(260);
  painter.setFont(font);
  painter.drawText(QRect(0, 420, 1080, 300), Qt::AlignCenter, QString::number(number));
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, number == 3 ? "PNG" : "WEBP");
  return bytes.toStdString();
}

TEST_F(VideoScreenshot, DISABLED_ImagePostWindow) {
  const char* output = std::getenv("SHILIU_SCREENSHOT");
  ASSERT_NE(output, nullptr) << "SHILIU_SCREENSHOT names the PNG to write";
  ui::theme::Apply(*qApp);
  const QColor grounds[] = {QColor(0xE6, 0x7E, 0x22), QColor(0x2E, 0x86, 0xC1),
                            QColor(0x27, 0xAE, 0x60)};
  const char* extensions[] = {"webp", "webp", "png"};
  for (int n = 1; n <= 3; ++n) {
    m_sites.setMedia("/tos-cn-i-0813/oYpic" + std::to_string(n) +
                         "AbCdEf~tplv-dy-aweme-images:q75." + extensions[n - 1],
                     PostPicture(grounds[n - 1], n), n == 3 ? "image/png" : "image/webp");
  }
  m_sites.setMedia("/obj/tos-cn-i-0813/oYpic1AbCdEf~noop.jpeg", PostPicture(grounds[0], 1),
                   "image/webp");
  m_sites.setShareAnswer(FakeSites::VideoRedirect("7273686161997090107"));
  m_sites.setVideoPage(m_sites.fixturePage("douyin_note_page.html"));
  const VideoRecord earlier[] = {
      {"城市夜景延时摄影，灯火璀璨", "", "https://v/1", "", "https://v.douyin.com/a1/", 1},
      {"三分钟学会家常红烧肉", "", "https://v/3", "", "https://v.douyin.com/a3/", 0},
  };
  for (const VideoRecord& record : earlier) StoreInHistory(record);
  SettingsFile::WriteFlag("封面", true);
  openWindow();
  parse("7.84 复制打开抖音，看看【阿木的旅行日记的图文作品】 " + m_sites.shareLink("iNoTe8x"));
  // The second picture of the show is on screen.
  WaitUntil([] { return false; }, std::chrono::milliseconds(3000));
  ASSERT_TRUE(form().window()->grab().save(QString::fromLocal8Bit(output), "PNG"));
}

// The bottom row of the window on the B站 route with the quality chooser's list open
// over it: the screen around the row, as the list is a window of its own and reaches
// below the window.
TEST_F(VideoScreenshot, DISABLED_BilibiliChoosers) {
  const char* output = std::getenv("SHILIU_SCREENSHOT");
  ASSERT_NE(output, nullptr) << "SHILIU_SCREENSHOT names the PNG to write";
  ui::theme::Apply(*qApp);
  SettingsFile::Write(kVideoSection, "默认接口", "3");
  SettingsFile::Write(kVideoSection, kBiliQualityKey, "1080P");
  SettingsFile::Write(kVideoSection, kBiliCodecKey, "HEVC");
  openWindow();
  auto* quality = qobject_cast<QComboBox*>(form().widget(kQualityChooser));
  ASSERT_NE(quality, nullptr);
  quality->showPopup();
  WaitUntil([] { return false; }, std::chrono::milliseconds(500));
  const QRect window = form().window()->frameGeometry();
  const QRect area = window.adjusted(0, window.height() - 120, 0, 56);
  const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(
      0, area.x(), area.y(), area.width(), area.height());
  ASSERT_TRUE(screen.save(QString::fromLocal8Bit(output), "PNG"));
}

}  // namespace
}  // namespace shiliu::test
