// The video driver on FFmpeg, built as libwin16_video.so: libavformat reads the file, libavcodec
// decodes, libswscale turns pictures into 0x00RRGGBB and libswresample turns sound into stereo
// float at the mixer's rate.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

#include "drivers/video.h"

namespace win16::drv {

struct VideoClip {
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  int videoIndex = -1, audioIndex = -1;
  SwsContext* scaler = nullptr;
  SwrContext* resampler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int rate = 0;
  bool flushed = false;     // the file is read to its end and the decoders told so
  int64_t skipUntilMs = 0;  // after a seek: what decodes before this is dropped
  int badPackets = 0;
};

namespace {

// A file that keeps failing to decode is damaged beyond use.
constexpr int kMaxBadPackets = 64;
constexpr int kMaxSide = 4096;

void Close(VideoClip* c) {
  if (!c) return;
  sws_freeContext(c->scaler);
  swr_free(&c->resampler);
  av_packet_free(&c->packet);
  av_frame_free(&c->frame);
  avcodec_free_context(&c->video);
  avcodec_free_context(&c->audio);
  avformat_close_input(&c->format);
  delete c;
}

AVCodecContext* OpenDecoder(AVFormatContext* format, int index) {
  const AVCodec* codec = avcodec_find_decoder(format->streams[index]->codecpar->codec_id);
  if (!codec) return nullptr;
  AVCodecContext* ctx = avcodec_alloc_context3(codec);
  if (!ctx || avcodec_parameters_to_context(ctx, format->streams[index]->codecpar) < 0 ||
      avcodec_open2(ctx, codec, nullptr) < 0) {
    avcodec_free_context(&ctx);
    return nullptr;
  }
  return ctx;
}

bool OpenSound(VideoClip* c) {
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  AVChannelLayout in;
  if (c->audio->ch_layout.nb_channels > 0)
    av_channel_layout_copy(&in, &c->audio->ch_layout);
  else
    av_channel_layout_default(&in, 2);
  int err = swr_alloc_set_opts2(&c->resampler, &stereo, AV_SAMPLE_FMT_FLT, c->rate, &in,
                                c->audio->sample_fmt, c->audio->sample_rate, 0, nullptr);
  av_channel_layout_uninit(&in);
  return err >= 0 && swr_init(c->resampler) >= 0;
}

VideoClip* Open(const char* path, int rate, VideoInfo* info) {
  av_log_set_level(AV_LOG_QUIET);  // damaged clips are expected; the device reports failures
  auto* c = new VideoClip;
  c->rate = rate;
  if (avformat_open_input(&c->format, path, nullptr, nullptr) < 0 ||
      avformat_find_stream_info(c->format, nullptr) < 0) {
    Close(c);
    return nullptr;
  }
  c->videoIndex = av_find_best_stream(c->format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (c->videoIndex < 0 || !(c->video = OpenDecoder(c->format, c->videoIndex)) ||
      c->video->width <= 0 || c->video->height <= 0 || c->video->width > kMaxSide ||
      c->video->height > kMaxSide) {
    Close(c);
    return nullptr;
  }
  c->audioIndex =
      rate > 0 ? av_find_best_stream(c->format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) : -1;
  if (c->audioIndex >= 0) {
    c->audio = OpenDecoder(c->format, c->audioIndex);
    if (!c->audio || !OpenSound(c)) {  // a picture without its sound still plays
      avcodec_free_context(&c->audio);
      swr_free(&c->resampler);
      c->audioIndex = -1;
    }
  }
  c->packet = av_packet_alloc();
  c->frame = av_frame_alloc();
  info->width = c->video->width;
  info->height = c->video->height;
  info->hasSound = c->audioIndex >= 0;
  int64_t duration = c->format->duration;
  if (duration <= 0) {
    AVStream* s = c->format->streams[c->videoIndex];
    duration = s->duration > 0 ? av_rescale_q(s->duration, s->time_base, AV_TIME_BASE_Q) : 0;
  }
  info->lengthMs = uint32_t(std::max<int64_t>(0, duration / 1000));
  return c;
}

int64_t FrameMs(VideoClip* c, int index, AVFrame* f) {
  int64_t pts = f->best_effort_timestamp;
  if (pts == AV_NOPTS_VALUE) return -1;
  AVStream* s = c->format->streams[index];
  int64_t start = s->start_time == AV_NOPTS_VALUE ? 0 : s->start_time;
  return av_rescale_q(pts - start, s->time_base, AVRational{1, 1000});
}

bool TakePicture(VideoClip* c, VideoPicture* out) {
  int64_t ms = FrameMs(c, c->videoIndex, c->frame);
  if (ms >= 0 && ms < c->skipUntilMs) return false;
  int w = c->video->width, h = c->video->height;
  c->scaler = sws_getCachedContext(c->scaler, c->frame->width, c->frame->height,
                                   AVPixelFormat(c->frame->format), w, h, AV_PIX_FMT_RGB32,
                                   SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!c->scaler) return false;
  out->width = w;
  out->height = h;
  out->ms = uint32_t(std::max<int64_t>(0, ms));
  out->pixels.resize(size_t(w) * size_t(h));
  uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(out->pixels.data()), nullptr, nullptr, nullptr};
  int stride[4] = {w * 4, 0, 0, 0};
  if (sws_scale(c->scaler, c->frame->data, c->frame->linesize, 0, c->frame->height, dst, stride) <=
      0)
    return false;
  for (uint32_t& p : out->pixels) p &= 0x00ffffff;
  return true;
}

bool TakeSound(VideoClip* c, std::vector<float>* out) {
  int64_t ms = FrameMs(c, c->audioIndex, c->frame);
  if (ms >= 0 &&
      ms + 1000LL * c->frame->nb_samples / std::max(1, c->frame->sample_rate) < c->skipUntilMs)
    return false;
  int room = swr_get_out_samples(c->resampler, c->frame->nb_samples);
  if (room <= 0) return false;
  size_t at = out->size();
  out->resize(at + 2 * size_t(room));
  uint8_t* dst = reinterpret_cast<uint8_t*>(out->data() + at);
  int got = swr_convert(c->resampler, &dst, room,
                        const_cast<const uint8_t**>(c->frame->extended_data), c->frame->nb_samples);
  out->resize(at + 2 * size_t(std::max(got, 0)));
  return got > 0;
}

VideoStep Decode(VideoClip* c, std::vector<float>* sound, VideoPicture* picture) {
  while (true) {
    int got = avcodec_receive_frame(c->video, c->frame);
    if (got == 0) {
      bool kept = TakePicture(c, picture);
      av_frame_unref(c->frame);
      if (kept) return VideoStep::Picture;
      continue;
    }
    bool videoDone = got == AVERROR_EOF;
    bool audioDone = true;
    if (c->audio) {
      got = avcodec_receive_frame(c->audio, c->frame);
      if (got == 0) {
        bool kept = TakeSound(c, sound);
        av_frame_unref(c->frame);
        if (kept) return VideoStep::Sound;
        continue;
      }
      audioDone = got == AVERROR_EOF;
    }
    if (c->flushed) {
      if (videoDone && audioDone) return VideoStep::End;
      if (++c->badPackets > kMaxBadPackets) return VideoStep::Error;
      continue;
    }
    int read = av_read_frame(c->format, c->packet);
    if (read < 0) {
      // The end, or a damaged tail: either way, play out what was decoded.
      avcodec_send_packet(c->video, nullptr);
      if (c->audio) avcodec_send_packet(c->audio, nullptr);
      c->flushed = true;
      continue;
    }
    AVCodecContext* to = c->packet->stream_index == c->videoIndex   ? c->video
                         : c->packet->stream_index == c->audioIndex ? c->audio
                                                                    : nullptr;
    int sent = to ? avcodec_send_packet(to, c->packet) : 0;
    av_packet_unref(c->packet);
    if (sent < 0 && sent != AVERROR(EAGAIN) && ++c->badPackets > kMaxBadPackets)
      return VideoStep::Error;
    if (sent >= 0 && to) c->badPackets = 0;
    if (!to) return VideoStep::Nothing;
  }
}

bool Seek(VideoClip* c, uint32_t ms) {
  if (av_seek_frame(c->format, -1, int64_t(ms) * 1000, AVSEEK_FLAG_BACKWARD) < 0 && ms > 0)
    return false;
  avcodec_flush_buffers(c->video);
  if (c->audio) {
    avcodec_flush_buffers(c->audio);
    swr_init(c->resampler);
  }
  c->flushed = false;
  c->badPackets = 0;
  c->skipUntilMs = ms;
  return true;
}

}  // namespace

}  // namespace win16::drv

// The entry the runtime's video driver looks up.
extern "C" const win16::drv::VideoDriver* win16_video_driver() {
  static const win16::drv::VideoDriver driver{.name = "ffmpeg",
                                              .open = win16::drv::Open,
                                              .decode = win16::drv::Decode,
                                              .seek = win16::drv::Seek,
                                              .close = win16::drv::Close};
  return &driver;
}
