#include "support/media_probe.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace shiliu::test {

MediaFacts ProbeMedia(const std::string& path) {
  MediaFacts facts;
  AVFormatContext* context = nullptr;
  if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0) return facts;
  if (avformat_find_stream_info(context, nullptr) >= 0) {
    facts.opened = true;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
      const AVCodecParameters* codec = context->streams[i]->codecpar;
      if (codec->codec_type == AVMEDIA_TYPE_VIDEO) {
        ++facts.videoStreams;
        facts.videoCodec = avcodec_get_name(codec->codec_id);
        facts.videoHeight = codec->height;
        char tag[AV_FOURCC_MAX_STRING_SIZE] = {};
        facts.videoTag = av_fourcc_make_string(tag, codec->codec_tag);
        const AVStream* stream = context->streams[i];
        for (int k = 0; k < stream->nb_side_data; ++k) {
          const AVPacketSideData& data = stream->side_data[k];
          facts.videoSideData[av_packet_side_data_name(data.type)] =
              std::string(reinterpret_cast<const char*>(data.data), data.size);
        }
      } else if (codec->codec_type == AVMEDIA_TYPE_AUDIO) {
        ++facts.audioStreams;
        facts.audioCodec = avcodec_get_name(codec->codec_id);
      }
    }
    if (context->duration != AV_NOPTS_VALUE) {
      facts.seconds = static_cast<double>(context->duration) / AV_TIME_BASE;
    }
  }
  avformat_close_input(&context);
  return facts;
}

}  // namespace shiliu::test
