#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QMovie>
#include <QString>

namespace shiliu {
namespace {

// The forms place these pictures in boxes of fixed size, so each must be there, decode,
// and have the size of its box.
TEST(WindowPicturesTest, EveryPictureLoadsAtTheSizeOfItsBox) {
  const struct {
    const char* name;
    QSize size;
  } pictures[] = {
      {":/images/logo.png", {28, 28}},           {":/images/icon_title.png", {20, 20}},
      {":/images/icon_cover.png", {20, 20}},     {":/images/icon_video.png", {20, 20}},
      {":/images/icon_music.png", {20, 20}},     {":/images/minimize.png", {14, 14}},
      {":/images/minimize_hover.png", {14, 14}}, {":/images/close.png", {14, 14}},
      {":/images/close_hover.png", {14, 14}},    {":/images/default_cover.png", {220, 390}},
  };
  for (const auto& picture : pictures) {
    const QImage image(picture.name);
    ASSERT_FALSE(image.isNull()) << picture.name;
    EXPECT_EQ(image.size(), picture.size) << picture.name;
  }
}

TEST(WindowPicturesTest, DefaultCoverDecodesFromItsBytes) {
  // The cover box is given pictures as bytes, the default cover included.
  QFile file(":/images/default_cover.png");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_FALSE(QImage::fromData(file.readAll()).isNull());
}

TEST(WindowPicturesTest, LoadingAnimationRunsAsAMovie) {
  QMovie movie(":/images/loading.gif");
  ASSERT_TRUE(movie.isValid());
  EXPECT_GT(movie.frameCount(), 1);
  EXPECT_EQ(movie.loopCount(), -1);  // loops until the box is hidden
}

TEST(WindowPicturesTest, QuoteListIsCompiledIn) {
  QFile file(":/quotes.txt");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().startsWith(QByteArray("生活没有目标")));
}

}  // namespace
}  // namespace shiliu
