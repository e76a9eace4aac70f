#include "bilibili/danmaku_xml.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace shiliu {
namespace {

constexpr int kTimeField = 0;
constexpr int kModeField = 1;
constexpr int kSizeField = 2;
constexpr int kColourField = 3;
// Some 115 days: later than any video runs, so a later time is no time in the video.
constexpr double kLatestSeconds = 1e7;

// The comment an element's "p" attribute and text describe; false when its time or
// mode cannot be read or the time is outside the video.
bool ReadComment(const QString& p, const QString& text, Danmaku& comment) {
  const QStringList fields = p.split(',');
  if (fields.size() <= kModeField) return false;
  bool timeRead = false;
  bool modeRead = false;
  comment.seconds = fields[kTimeField].toDouble(&timeRead);
  comment.mode = fields[kModeField].toInt(&modeRead);
  // "nan" and "inf" read as numbers too: the range test (false for NaN) leaves them out.
  if (!timeRead || !modeRead || !(comment.seconds >= 0 && comment.seconds <= kLatestSeconds))
    return false;
  bool read = false;
  if (fields.size() > kSizeField) {
    const int size = fields[kSizeField].toInt(&read);
    if (read && size > 0) comment.size = size;
  }
  if (fields.size() > kColourField) {
    const std::uint32_t colour = fields[kColourField].toUInt(&read);
    if (read) comment.colour = colour & 0xFFFFFF;
  }
  comment.text = text.toStdString();
  return true;
}

}  // namespace

std::vector<Danmaku> ReadDanmakuXml(std::string_view xml) {
  std::vector<Danmaku> comments;
  QXmlStreamReader reader(QByteArray(xml.data(), static_cast<qsizetype>(xml.size())));
  // atEnd() also holds once the document breaks off.
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != u"d") continue;
    const QString p = reader.attributes().value(QStringLiteral("p")).toString();
    const QString text = reader.readElementText(QXmlStreamReader::SkipChildElements);
    Danmaku comment;
    if (ReadComment(p, text, comment)) comments.push_back(std::move(comment));
  }
  return comments;
}

}  // namespace shiliu
