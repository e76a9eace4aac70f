#pragma once

#include <string>

#include "bilibili/bili_client.h"
#include "video/video_record.h"

namespace shiliu {

// The result labels and history record of a resolved link: the video's title, uploader
// and cover, the chosen video stream (or whole file) as the video address, the chosen
// audio stream as the music address, the orientation of the part's dimension, and the
// chosen video's quality and codec (ChosenStreamName).
VideoRecord ToVideoRecord(const BiliResolution& resolution, std::string originalLink);

}  // namespace shiliu
