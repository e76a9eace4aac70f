/*
 * Converts a history entry to and from its stored JSON text. Writing appends each field as a text
 * member, plus the picture list. Reading rejects text that does not parse or records with neither
 * pictures nor a video address.
 */
#include "video/history_record.h"

#include "text/json_document.h"
#include "video/image_post.h"

namespace shiliu {

std::string HistoryRecordText(const VideoRecord& record) {
  JsonDocument document;
  document.AppendText(record.title, "标题");
  document.AppendText(record.coverUrl, "封面");
  document.AppendText(record.videoUrl, "视频");
  document.AppendText(record.musicUrl, "音频");
  document.AppendText(record.originalLink, "原链");
  document.AppendText(std::to_string(record.orientation), "横竖");
  // This adds nothing for an empty list, so a video's record has no picture member.
  AppendPictures(document, record.imageUrls, kPicturesMember);
  return document.ToText();
}

std::optional<VideoRecord> ReadHistoryRecord(const std::string& text) {
  JsonDocument document;
  // Text that does not parse gives no record at all.
  if (!document.Parse(text)) return std::nullopt;
  VideoRecord record;
  record.imageUrls = PicturesAt(document, kPicturesMember);
  // A record with pictures is an image post, whatever its "视频" member holds (at most
  // the play address, which is the music).
  if (!record.isImagePost()) record.videoUrl = document.GetText("['视频']");
  // Pictures alone are enough; a record with neither pictures nor a video address is dropped.
  if (record.videoUrl.empty() && !record.isImagePost()) return std::nullopt;
  record.title = document.GetText("['标题']");
  record.coverUrl = document.GetText("['封面']");
  record.musicUrl = document.GetText("['音频']");
  record.originalLink = document.GetText("['原链']");
  // Only the exact text "1" reads as landscape; a missing or unexpected value reads as portrait.
  record.orientation = document.GetText("['横竖']") == "1" ? kLandscape : kPortrait;
  return record;
}

}  // namespace shiliu
