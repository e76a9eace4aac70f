/*
 * Registers three fixed GET routes on an httplib server, each answering a short text body with the
 * media type of its extension.
 */
#include "support/sample_media.h"

namespace shiliu::test {

void ServeSampleMedia(httplib::Server& server) {
  const struct {
    const char* path;
    const char* body;
    const char* type;
  } media[] = {
      {"/v.mp4", "video-bytes", "video/mp4"},
      {"/c.jpg", "cover-bytes", "image/jpeg"},
      {"/m.mp3", "music-bytes", "audio/mpeg"},
  };
  for (const auto& item : media) {
    server.Get(item.path, [item](const httplib::Request&, httplib::Response& res) {
      res.set_content(item.body, item.type);
    });
  }
}

}  // namespace shiliu::test
