#include "video/image_size.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <fstream>

#include "support/temp_dir.h"
#include "video/video_record.h"

namespace shiliu {
namespace {

std::string EncodedImage(int width, int height, const char* format) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::darkRed);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format)) << format;
  return bytes.toStdString();
}

struct CoverCase {
  int width;
  int height;
  const char* format;
  int orientation;
};

TEST(ImageSizeTest, CoverSizeDecidesOrientation) {
  const CoverCase cases[] = {
      {1080, 1920, "JPEG", kPortrait},
      {1920, 1080, "PNG", kLandscape},
      {1000, 1000, "WEBP", kPortrait},
      {721, 720, "JPEG", kLandscape},
  };
  for (const CoverCase& c : cases) {
    std::string bytes = EncodedImage(c.width, c.height, c.format);
    SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.width) + "x" +
                 std::to_string(c.height));
    EXPECT_EQ(ImageWidth(bytes), c.width);
    EXPECT_EQ(ImageHeight(bytes), c.height);
    EXPECT_EQ(CoverOrientation(bytes), c.orientation);
  }
}

TEST(ImageSizeTest, UndecodableBytesGiveZeroAndPortrait) {
  std::string png = EncodedImage(1920, 1080, "PNG");
  const std::string cases[] = {
      "", "<html><body>404 Not Found</body></html>",
      std::string("\xFF\xD8\xFF", 3),  // a JPEG signature and nothing more
      png.substr(0, 12),               // a PNG cut before its header chunk
  };
  for (const std::string& bytes : cases) {
    EXPECT_EQ(ImageWidth(bytes), 0);
    EXPECT_EQ(ImageHeight(bytes), 0);
    EXPECT_EQ(CoverOrientation(bytes), kPortrait);
  }
}

// A server that answers with the name of a local file must not make us read that file.
TEST(ImageSizeTest, BytesNamingALocalFileAreNotOpened) {
  test::TempDir dir;
  std::string path = dir.file("cover.png");
  std::ofstream(path, std::ios::binary) << EncodedImage(1920, 1080, "PNG");
  EXPECT_EQ(ImageWidth(path), 0);
  EXPECT_EQ(CoverOrientation(path), kPortrait);
}

}  // namespace
}  // namespace shiliu
