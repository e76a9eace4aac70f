#include "media/libav/stream_remux.h"

#include <cstdint>
#include <cstring>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/version.h>
#include <libavformat/avformat.h>
#include <libavutil/mathematics.h>
}

namespace shiliu {
namespace {

struct InputCloser {
  void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
using Input = std::unique_ptr<AVFormatContext, InputCloser>;

struct OutputCloser {
  void operator()(AVFormatContext* context) const {
    if (context->pb != nullptr) avio_closep(&context->pb);
    avformat_free_context(context);
  }
};
using Output = std::unique_ptr<AVFormatContext, OutputCloser>;

struct PacketFree {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
using Packet = std::unique_ptr<AVPacket, PacketFree>;

// One input file and the stream taken from it.
struct Source {
  Input input;
  int streamIndex = -1;
  AVStream* output = nullptr;
  Packet pending{av_packet_alloc()};
  bool pendingValid = false;
  bool finished = false;
};

// Opens `path` and finds its best stream of `type`; an empty text on success, else why not.
std::string OpenSource(const std::string& path, AVMediaType type, Source& source) {
  AVFormatContext* context = nullptr;
  if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0) {
    return "无法打开 " + path;
  }
  source.input.reset(context);
  if (avformat_find_stream_info(context, nullptr) < 0) return "无法读取 " + path;
  source.streamIndex = av_find_best_stream(context, type, -1, -1, nullptr, 0);
  if (source.streamIndex < 0) {
    return (type == AVMEDIA_TYPE_VIDEO ? "没有画面：" : "没有声音：") + path;
  }
  return {};
}

// Copies the stream's side data (HDR mastering display and light level, Dolby Vision
// configuration, display matrix, ...), which the muxer writes into the track's boxes.
#if LIBAVCODEC_VERSION_INT < AV_VERSION_INT(60, 29, 100)
bool CopySideData(const AVStream* in, AVStream* out) {
  for (int i = 0; i < in->nb_side_data; ++i) {
    const AVPacketSideData& data = in->side_data[i];
    std::uint8_t* copy = av_stream_new_side_data(out, data.type, data.size);
    if (copy == nullptr) return false;
    std::memcpy(copy, data.data, data.size);
  }
  return true;
}
#else
// From FFmpeg 6.1 on, codecpar carries the side data: avcodec_parameters_copy copied it.
bool CopySideData(const AVStream*, AVStream*) { return true; }
#endif

bool AddOutputStream(AVFormatContext* output, Source& source) {
  const AVStream* in = source.input->streams[source.streamIndex];
  source.output = avformat_new_stream(output, nullptr);
  if (source.output == nullptr) return false;
  if (avcodec_parameters_copy(source.output->codecpar, in->codecpar) < 0) return false;
  // The input's tag belongs to its container; the MP4 muxer picks its own, except for
  // HEVC: its default "hev1" is refused by Apple's players, which want "hvc1".
  source.output->codecpar->codec_tag =
      in->codecpar->codec_id == AV_CODEC_ID_HEVC ? MKTAG('h', 'v', 'c', '1') : 0;
  source.output->time_base = in->time_base;
  return CopySideData(in, source.output);
}

// Reads the next packet of the chosen stream into source.pending, if any is left.
bool ReadNext(Source& source) {
  while (!source.finished) {
    const int status = av_read_frame(source.input.get(), source.pending.get());
    if (status == AVERROR_EOF) {
      source.finished = true;
      break;
    }
    if (status < 0) return false;
    if (source.pending->stream_index == source.streamIndex) {
      source.pendingValid = true;
      return true;
    }
    av_packet_unref(source.pending.get());
  }
  source.pendingValid = false;
  return true;
}

std::int64_t PendingTime(const Source& source) {
  const AVPacket* packet = source.pending.get();
  return packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
}

// Whether `a`'s pending packet comes no later than `b`'s.
bool ComesFirst(const Source& a, const Source& b) {
  if (!b.pendingValid) return true;
  if (!a.pendingValid) return false;
  return av_compare_ts(PendingTime(a), a.input->streams[a.streamIndex]->time_base, PendingTime(b),
                       b.input->streams[b.streamIndex]->time_base) <= 0;
}

bool WritePending(AVFormatContext* output, Source& source) {
  AVPacket* packet = source.pending.get();
  av_packet_rescale_ts(packet, source.input->streams[source.streamIndex]->time_base,
                       source.output->time_base);
  packet->stream_index = source.output->index;
  packet->pos = -1;
  // The muxer takes the packet's data and leaves it blank.
  return av_interleaved_write_frame(output, packet) >= 0;
}

std::string Remux(Source& video, Source& audio, const std::string& outPath) {
  AVFormatContext* context = nullptr;
  if (avformat_alloc_output_context2(&context, nullptr, "mp4", outPath.c_str()) < 0) {
    return "无法创建 " + outPath;
  }
  Output output(context);
  // FLAC sound (Hi-Res) in MP4 counts as experimental in this muxer.
  output->strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;
  if (!AddOutputStream(output.get(), video) || !AddOutputStream(output.get(), audio)) {
    return "无法复制流的参数";
  }
  if (avio_open(&output->pb, outPath.c_str(), AVIO_FLAG_WRITE) < 0) return "无法写入 " + outPath;
  if (avformat_write_header(output.get(), nullptr) < 0) return "无法写入文件头";

  if (!ReadNext(video) || !ReadNext(audio)) return "读取流文件出错";
  while (video.pendingValid || audio.pendingValid) {
    Source& next = ComesFirst(video, audio) ? video : audio;
    if (!WritePending(output.get(), next)) return "写入合并文件出错";
    if (!ReadNext(next)) return "读取流文件出错";
  }
  if (av_write_trailer(output.get()) < 0) return "写入文件索引出错";
  if (avio_closep(&output->pb) < 0) return "写入合并文件出错";
  return {};
}

}  // namespace

std::string RemuxToMp4(const std::string& videoPath, const std::string& audioPath,
                       const std::string& outPath) {
  Source video;
  Source audio;
  std::string error = OpenSource(videoPath, AVMEDIA_TYPE_VIDEO, video);
  if (error.empty()) error = OpenSource(audioPath, AVMEDIA_TYPE_AUDIO, audio);
  if (error.empty()) error = Remux(video, audio, outPath);
  return error;
}

}  // namespace shiliu
