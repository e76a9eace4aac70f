#include "video/gui/image_post_window_fixture.h"

#include <QBuffer>
#include <QImage>

#include "video/gui/video_window.h"

namespace shiliu::test {
namespace {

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

void ImagePostWindowTest::SetUp() {
  VideoWindowTest::SetUp();
  m_sites.setShareAnswer(shareAnswer());
  m_sites.setVideoPage(m_sites.fixturePage("douyin_note_page.html"));
  for (size_t i = 0; i < kPictures.size(); ++i) {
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
  const char* signatures[] = {"sZ17%2BwEaJ%3D", "m78j%2FcD9%3D", "p0TF%3D"};
  for (size_t i = 0; i < kPictures.size(); ++i) {
    std::string q = query;
    q.replace(q.find("%s"), 2, signatures[i]);
    record.imageUrls.push_back(media + "/tos-cn-i-0813/oYpic" + std::to_string(i + 1) +
                               "AbCdEf~tplv-dy-aweme-images:q75." + kPictures[i].ext + q);
  }
  return record;
}

}  // namespace shiliu::test
