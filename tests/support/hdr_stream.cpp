#include "support/hdr_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "support/sample_streams.h"
#include "support/temp_dir.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dovi_meta.h>
#include <libavutil/mastering_display_metadata.h>
}

namespace shiliu::test {
namespace {

// BT.2020 primaries and D65 in the x265 units (0.00002), peak 1000 and floor 0.0001 nits.
constexpr char kMasterDisplay[] =
    "G(8500,39850)B(6550,2300)R(35400,14600)WP(15635,16450)L(10000000,1)";

std::string X265Options() {
  return std::string("log-level=error:hdr10=1:repeat-headers=1:colorprim=bt2020:") +
         "transfer=smpte2084:colormatrix=bt2020nc:master-display=" + kMasterDisplay +
         ":max-cll=1000,400";
}

template <typename T>
bool AddSideData(AVStream* stream, AVPacketSideDataType type, const T& value, size_t size) {
  std::uint8_t* data = av_stream_new_side_data(stream, type, size);
  if (data == nullptr) return false;
  std::memcpy(data, &value, size);
  return true;
}

// The same values as kMasterDisplay, as the track carries them.
bool AddHdrSideData(AVStream* stream) {
  AVMasteringDisplayMetadata display{};
  const int primaries[3][2] = {{35400, 14600}, {8500, 39850}, {6550, 2300}};  // R, G, B
  for (int i = 0; i < 3; ++i) {
    display.display_primaries[i][0] = av_make_q(primaries[i][0], 50000);
    display.display_primaries[i][1] = av_make_q(primaries[i][1], 50000);
  }
  display.white_point[0] = av_make_q(15635, 50000);
  display.white_point[1] = av_make_q(16450, 50000);
  display.max_luminance = av_make_q(10000000, 10000);
  display.min_luminance = av_make_q(1, 10000);
  display.has_primaries = display.has_luminance = 1;

  size_t lightSize = 0;
  std::unique_ptr<AVContentLightMetadata, decltype(&av_free)> light(
      av_content_light_metadata_alloc(&lightSize), &av_free);
  light->MaxCLL = 1000;
  light->MaxFALL = 400;

  size_t doviSize = 0;
  std::unique_ptr<AVDOVIDecoderConfigurationRecord, decltype(&av_free)> dovi(
      av_dovi_alloc(&doviSize), &av_free);
  dovi->dv_version_major = 1;
  dovi->dv_profile = 8;
  dovi->dv_level = 4;
  dovi->rpu_present_flag = 1;
  dovi->bl_present_flag = 1;
  dovi->dv_bl_signal_compatibility_id = 1;  // 8.1: the base layer is HDR10

  return AddSideData(stream, AV_PKT_DATA_MASTERING_DISPLAY_METADATA, display, sizeof display) &&
         AddSideData(stream, AV_PKT_DATA_CONTENT_LIGHT_LEVEL, *light, lightSize) &&
         AddSideData(stream, AV_PKT_DATA_DOVI_CONF, *dovi, doviSize);
}

// Copies the one stream of `from` into a fragmented MP4 at `to`, with the side data.
bool RewriteWithSideData(const std::string& from, const std::string& to) {
  AVFormatContext* input = nullptr;
  if (avformat_open_input(&input, from.c_str(), nullptr, nullptr) < 0) return false;
  std::unique_ptr<AVFormatContext*, void (*)(AVFormatContext**)> closeInput(&input,
                                                                            avformat_close_input);
  if (avformat_find_stream_info(input, nullptr) < 0) return false;
  AVFormatContext* output = nullptr;
  if (avformat_alloc_output_context2(&output, nullptr, "mp4", to.c_str()) < 0) return false;
  std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> freeOutput(
      output, [](AVFormatContext* context) {
        avio_closep(&context->pb);
        avformat_free_context(context);
      });
  // The Dolby Vision box counts as experimental in this muxer.
  output->strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;
  AVStream* in = input->streams[0];
  AVStream* out = avformat_new_stream(output, nullptr);
  if (out == nullptr || avcodec_parameters_copy(out->codecpar, in->codecpar) < 0) return false;
  out->codecpar->codec_tag = MKTAG('h', 'e', 'v', '1');
  out->time_base = in->time_base;
  if (!AddHdrSideData(out)) return false;
  AVDictionary* options = nullptr;
  av_dict_set(&options, "movflags", "frag_keyframe+empty_moov+default_base_moof", 0);
  const bool opened = avio_open(&output->pb, to.c_str(), AVIO_FLAG_WRITE) >= 0 &&
                      avformat_write_header(output, &options) >= 0;
  av_dict_free(&options);
  if (!opened) return false;
  std::unique_ptr<AVPacket, void (*)(AVPacket*)> packet(av_packet_alloc(),
                                                        [](AVPacket* p) { av_packet_free(&p); });
  while (av_read_frame(input, packet.get()) >= 0) {
    av_packet_rescale_ts(packet.get(), in->time_base, out->time_base);
    packet->stream_index = 0;
    packet->pos = -1;
    if (av_interleaved_write_frame(output, packet.get()) < 0) return false;
  }
  return av_write_trailer(output) >= 0;
}

std::string MakeStream(const TempDir& folder) {
  const std::string encoded = folder.file("encoded.mp4");
  const std::string stream = folder.file("hdr-video.m4s");
  EXPECT_TRUE(RunFfmpeg(
      "-f lavfi -i testsrc=size=320x240:rate=25:duration=" + std::to_string(kSampleSeconds) +
      " -c:v libx265 -preset ultrafast -pix_fmt yuv420p10le -x265-params '" + X265Options() + "' " +
      encoded));
  EXPECT_TRUE(RewriteWithSideData(encoded, stream));
  return stream;
}

}  // namespace

const std::string& HdrHevcStream() {
  static const auto folder = std::make_unique<TempDir>();
  static const std::string stream = MakeStream(*folder);
  return stream;
}

}  // namespace shiliu::test
