/*
 * Checks ChosenStreamName, which names a stream by its quality id and adds " · " and a codec name
 * when the codec id is known.
 */
#include "bilibili/stream_names.h"

#include <gtest/gtest.h>

namespace shiliu {
namespace {

TEST(StreamNamesTest, NamesQualityAndCodecAsTheSiteDoes) {
  const struct {
    int id;
    int codecid;
    const char* name;
  } cases[] = {
      {80, 7, "1080P 高清 · AVC"},
      {112, 12, "1080P 高码率 · HEVC"},
      {116, 7, "1080P 60帧 · AVC"},
      {120, 13, "4K 超清 · AV1"},
      {64, 13, "720P 高清 · AV1"},
      {32, 7, "480P 清晰 · AVC"},
      {16, 7, "360P 流畅 · AVC"},
      {125, 12, "HDR 真彩色 · HEVC"},
      {126, 12, "杜比视界 · HEVC"},
      {80, 14, "1080P 高清"},
      {0, 0, ""},
      {48, 7, ""},
  };
  // An unknown codec leaves only the quality name, and an unknown quality gives an empty name
  // whatever the codec.
  for (const auto& c : cases) {
    BiliStream video;
    video.id = c.id;
    video.codecid = c.codecid;
    EXPECT_EQ(ChosenStreamName(video), c.name) << c.id << " " << c.codecid;
  }
}

}  // namespace
}  // namespace shiliu
