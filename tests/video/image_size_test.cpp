#include "video/image_size.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <fstream>
#include <initializer_list>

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

// Headers written by hand for the forms the encoders above do not make: each holds just
// enough bytes to carry the size, as the first bytes of a download do.
struct HeaderCase {
  const char* what;
  std::string bytes;
  int width;
  int height;
};

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes.push_back(static_cast<char>(v));
  return bytes;
}

TEST(ImageSizeTest, SizeIsReadFromEachFormatsHeader) {
  const std::string riff = "RIFF" + Bytes({0x40, 0, 0, 0}) + "WEBP";
  const HeaderCase cases[] = {
      {"GIF89a", "GIF89a" + Bytes({0x20, 0x03, 0x58, 0x02}), 800, 600},
      {"GIF87a", "GIF87a" + Bytes({0x01, 0x00, 0x01, 0x00}), 1, 1},
      {"WebP lossy", riff + "VP8 " + Bytes({0, 0, 0, 0, 0x50, 0x01, 0, 0x9d, 0x01, 0x2a,
                                             0x38, 0x04, 0x80, 0x07}),
       1080, 1920},
      // Lossless: 14 bits of width - 1 (1919), then 14 of height - 1 (1079).
      {"WebP lossless", riff + "VP8L" + Bytes({0, 0, 0, 0, 0x2f, 0x7f, 0xc7, 0x0d, 0x01}), 1920,
       1080},
      {"WebP extended", riff + "VP8X" + Bytes({10, 0, 0, 0, 0x10, 0, 0, 0, 0x37, 0x04, 0,
                                                0x7f, 0x07, 0}),
       1080, 1920},
      {"BMP", "BM" + std::string(12, '\0') + Bytes({40, 0, 0, 0, 0x80, 0x07, 0, 0, 0x38, 0x04,
                                                      0, 0}),
       1920, 1080},
      {"BMP top-down",
       "BM" + std::string(12, '\0') + Bytes({40, 0, 0, 0, 0xd0, 0x02, 0, 0, 0x00, 0xfb, 0xff,
                                               0xff}),
       720, 1280},
      {"BMP core header",
       "BM" + std::string(12, '\0') + Bytes({12, 0, 0, 0, 0x40, 0x00, 0x20, 0x00}), 64, 32},
      // EXIF and a fill byte before a progressive frame, as cameras and CDNs write them.
      {"JPEG progressive after EXIF",
       Bytes({0xff, 0xd8, 0xff, 0xe1, 0x00, 0x08}) + "Exif" + Bytes({0, 0, 0xff, 0xff, 0xc2, 0x00,
                                                                     0x11, 0x08, 0x05, 0x00,
                                                                     0x02, 0xd0}),
       720, 1280},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ImageWidth(c.bytes), c.width);
    EXPECT_EQ(ImageHeight(c.bytes), c.height);
  }
}

TEST(ImageSizeTest, HeadersWithoutASizeGiveZero) {
  const std::string cases[] = {
      // The scan starts before any frame.
      Bytes({0xff, 0xd8, 0xff, 0xda, 0x00, 0x08, 1, 2, 3, 4, 5, 6}),
      // A frame marker cut before its size.
      Bytes({0xff, 0xd8, 0xff, 0xc0, 0x00, 0x11, 0x08, 0x05}),
      // A segment length running past the end.
      Bytes({0xff, 0xd8, 0xff, 0xe0, 0xff, 0xf0, 0x00}),
      // A lossy WebP frame without its start code.
      "RIFF" + Bytes({0x40, 0, 0, 0}) + "WEBPVP8 " + std::string(18, '\0'),
      // A RIFF file of another kind.
      "RIFF" + Bytes({0x40, 0, 0, 0}) + "WAVEfmt " + std::string(18, '\0'),
      // A GIF cut inside its screen size; a PNG of zero width.
      "GIF89a" + Bytes({0x20}),
      Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13}) + "IHDR" +
          Bytes({0, 0, 0, 0, 0, 0, 0, 8}),
  };
  for (const std::string& bytes : cases) {
    EXPECT_EQ(ImageWidth(bytes), 0);
    EXPECT_EQ(ImageHeight(bytes), 0);
    EXPECT_EQ(CoverOrientation(bytes), kPortrait);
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
