#pragma once

#include <httplib.h>

namespace shiliu::test {

// Registers on `server` the three media the download tests fetch: "/v.mp4" answers
// "video-bytes", "/c.jpg" "cover-bytes" and "/m.mp3" "music-bytes". Call before start().
void ServeSampleMedia(httplib::Server& server);

}  // namespace shiliu::test
