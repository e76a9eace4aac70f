/*
 * Opens a file with libavformat and, only when it holds exactly one stream and that stream is
 * subtitles, records the codec name and counts every packet. Otherwise the facts keep their
 * defaults.
 */
#include "support/subtitle_probe.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace shiliu::test {

SubtitleFacts ProbeSubtitles(const std::string& path) {
  SubtitleFacts facts;
  AVFormatContext* context = nullptr;
  if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0) return facts;
  if (avformat_find_stream_info(context, nullptr) >= 0 && context->nb_streams == 1 &&
      context->streams[0]->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE) {
    facts.opened = true;
    facts.codec = avcodec_get_name(context->streams[0]->codecpar->codec_id);
    AVPacket* packet = av_packet_alloc();
    // Each packet is unreferenced before the next read, so packet data does not pile up.
    while (av_read_frame(context, packet) >= 0) {
      ++facts.events;
      av_packet_unref(packet);
    }
    av_packet_free(&packet);
  }
  avformat_close_input(&context);
  return facts;
}

}  // namespace shiliu::test
