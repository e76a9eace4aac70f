#include "video/image_size.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSize>

#include "video/video_record.h"

namespace shiliu {

namespace {

// The header alone gives the size for every common format; a format whose plugin cannot
// tell the size without decoding is decoded in full. Only memory is read: the bytes come
// from the network and are never taken as the name of a local file.
QSize ImageSize(const std::string& bytes) {
  if (bytes.empty()) return {};
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  QSize size = reader.size();
  if (size.isValid()) return size;
  QImage image;
  if (!reader.read(&image)) return {};
  return image.size();
}

}  // namespace

int ImageWidth(const std::string& bytes) {
  QSize size = ImageSize(bytes);
  return size.isValid() ? size.width() : 0;
}

int ImageHeight(const std::string& bytes) {
  QSize size = ImageSize(bytes);
  return size.isValid() ? size.height() : 0;
}

int CoverOrientation(const std::string& coverBytes) {
  QSize size = ImageSize(coverBytes);
  if (!size.isValid()) return kPortrait;
  return size.width() > size.height() ? kLandscape : kPortrait;
}

}  // namespace shiliu
