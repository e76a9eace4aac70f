#pragma once

#include <string>
#include <vector>

#include "app/media_job.h"

namespace shiliu {

// What names a picture of an image post among the media of a download: ".jpg" until the
// served type says otherwise. Its status lines are empty, as the pictures of a download
// report together in one line (PicturesLine).
inline constexpr MediaKind kPictureMedia{"图片", ".jpg", "", ""};

// The jobs that save an image post's pictures in place of its video: one per picture, in
// order, to PictureFiles(base, addresses), each taking its extension from the served type,
// for list row `row` (-1 for none). Like every medium, a picture an earlier run saved is
// found through the folder's download record.
std::vector<MediaJob> PictureJobs(const std::string& base,
                                  const std::vector<std::string>& addresses, int row = -1);

}  // namespace shiliu
