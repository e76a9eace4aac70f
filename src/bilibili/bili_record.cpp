/*
 * Copies a resolved video's labels, its chosen stream addresses, the part's orientation and the
 * chosen stream's name into a VideoRecord.
 */
#include "bilibili/bili_record.h"

#include "bilibili/stream_names.h"

namespace shiliu {

VideoRecord ToVideoRecord(const BiliResolution& resolution, std::string originalLink) {
  VideoRecord record;
  record.title = resolution.video.title;
  record.author = resolution.video.owner;
  record.coverUrl = resolution.video.cover;
  // The video and the audio stay separate addresses; for a whole-file choice the video address is
  // the file itself.
  record.videoUrl = resolution.choice.video.url;
  record.musicUrl = resolution.choice.audio.url;
  record.originalLink = std::move(originalLink);
  record.orientation = PageOrientation(resolution.page);
  record.streamName = ChosenStreamName(resolution.choice.video);
  return record;
}

}  // namespace shiliu
