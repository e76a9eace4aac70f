#include "ui/image_decode.h"

#include <QBuffer>
#include <QImageReader>

namespace shiliu::ui {

QByteArray SniffedImageFormat(const QByteArray& bytes) {
  if (bytes.startsWith("\x89PNG\r\n\x1a\n")) return "png";
  if (bytes.startsWith("\xff\xd8\xff")) return "jpeg";
  if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) return "gif";
  if (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP") return "webp";
  if (bytes.startsWith("BM")) return "bmp";
  return {};
}

QImage DecodedImage(const QByteArray& bytes) {
  if (bytes.isEmpty()) return {};
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  const QByteArray format = SniffedImageFormat(bytes);
  QImageReader reader(&buffer, format);
  if (!format.isEmpty()) reader.setAutoDetectImageFormat(false);
  return reader.read();
}

}  // namespace shiliu::ui
