/*
 * Produces mp4 bytes with ffmpeg and keeps them per length for the whole run. MakeClip renders
 * into a throwaway TempDir and reads the file back before that folder is removed. TestClipBytes
 * guards its map with a mutex, so concurrent callers build each length only once.
 */
#include "support/test_clip.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "support/temp_dir.h"

namespace shiliu::test {
namespace {

std::string MakeClip(int seconds) {
  TempDir dir;
  const std::string clip = dir.file("clip.mp4");
  const std::string length = std::to_string(seconds);
  const std::string command =
      "ffmpeg -loglevel error -y -f lavfi -i testsrc=duration=" + length +
      ":size=160x120:rate=25 -f lavfi -i sine=frequency=440:duration=" + length +
      " -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest -movflags +faststart '" + clip + "'";
  if (std::system(command.c_str()) != 0) return {};
  std::ifstream in(clip, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

const std::string& TestClipBytes(int seconds) {
  static std::mutex mutex;
  static std::map<int, std::string> clips;
  std::lock_guard lock(mutex);
  auto found = clips.find(seconds);
  // A failed build caches the empty string too, so ffmpeg is not retried for that length.
  if (found == clips.end()) found = clips.emplace(seconds, MakeClip(seconds)).first;
  return found->second;
}

}  // namespace shiliu::test
