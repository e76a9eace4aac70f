#include "ui/image_decode.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

namespace shiliu::ui {
namespace {

QByteArray Encoded(const char* format) {
  QImage image(7, 5, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format)) << format;
  return bytes;
}

// A one-pixel GIF (Qt reads GIF but cannot write it).
const QByteArray kGif = QByteArray::fromHex(
    "474946383961010001008000"
    "00ffffff000000"
    "21f90401000000002c00000000010001000002024401003b");

TEST(ImageDecode, EachFormatIsNamedAndReadByItsOwnReader) {
  const struct {
    QByteArray bytes;
    QByteArray format;
    QSize size;
  } cases[] = {
      {Encoded("PNG"), "png", {7, 5}},
      {Encoded("JPEG"), "jpeg", {7, 5}},
      {Encoded("WEBP"), "webp", {7, 5}},
      {Encoded("BMP"), "bmp", {7, 5}},
      {kGif, "gif", {1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format.constData());
    EXPECT_EQ(SniffedImageFormat(c.bytes), c.format);
    EXPECT_EQ(DecodedImage(c.bytes).size(), c.size);
  }
}

TEST(ImageDecode, WhatIsNoPictureDecodesToNothing) {
  const QByteArray png = Encoded("PNG");
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"empty", {}},
      {"an error page", "<html>403 Forbidden</html>"},
      {"a cut-off PNG", png.left(png.size() / 3)},
      {"text starting like a bitmap", "BM is not a picture"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(DecodedImage(c.bytes).isNull());
  }
  EXPECT_TRUE(SniffedImageFormat("<html>").isEmpty());
}

}  // namespace
}  // namespace shiliu::ui
