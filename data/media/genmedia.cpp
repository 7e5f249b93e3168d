// Writes the MCI test media into the directory given: tune.mid, a standard MIDI file of format 0
// (six piano notes, 1.5 s), and clip.avi, 1 s of 160x120 MJPEG moving colour bars at 10 frames a
// second with a 440 Hz PCM tone. The output is the same on every run.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void Put(Bytes& b, std::initializer_list<int> bytes) {
  for (int v : bytes) b.push_back(uint8_t(v));
}
void PutBe32(Bytes& b, uint32_t v) {
  Put(b, {int(v >> 24), int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255)});
}

Bytes Tune() {
  Bytes track;
  Put(track, {0x00, 0xff, 0x51, 0x03, 0x07, 0xa1, 0x20});  // 500000 us a quarter: 120 bpm
  Put(track, {0x00, 0xc0, 0x00});                          // acoustic grand piano
  const int notes[] = {60, 64, 67, 72, 67, 64};
  for (int n : notes) {
    Put(track, {0x00, 0x90, n, 100});
    Put(track, {0x81, 0x70, 0x80, n, 0});  // 240 ticks: an eighth, 0.25 s
  }
  Put(track, {0x00, 0xff, 0x2f, 0x00});
  Bytes file = {'M', 'T', 'h', 'd'};
  PutBe32(file, 6);
  Put(file, {0, 0, 0, 1, 0x01, 0xe0});  // format 0, one track, 480 ticks a quarter
  Put(file, {'M', 'T', 'r', 'k'});
  PutBe32(file, uint32_t(track.size()));
  file.insert(file.end(), track.begin(), track.end());
  return file;
}

bool WriteFile(const std::string& path, const Bytes& data) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(data.data(), 1, data.size(), f) == data.size();
  return fclose(f) == 0 && ok;
}

struct Stream {
  AVStream* stream = nullptr;
  AVCodecContext* codec = nullptr;
};

bool AddStream(AVFormatContext* out, AVCodecID id, Stream* s, void (*setup)(AVCodecContext*)) {
  const AVCodec* codec = avcodec_find_encoder(id);
  if (!codec) return false;
  s->stream = avformat_new_stream(out, nullptr);
  s->codec = avcodec_alloc_context3(codec);
  if (!s->stream || !s->codec) return false;
  setup(s->codec);
  if (out->oformat->flags & AVFMT_GLOBALHEADER) s->codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  s->codec->flags |= AV_CODEC_FLAG_BITEXACT;
  if (avcodec_open2(s->codec, codec, nullptr) < 0) return false;
  s->stream->time_base = s->codec->time_base;
  return avcodec_parameters_from_context(s->stream->codecpar, s->codec) >= 0;
}

bool Encode(AVFormatContext* out, Stream& s, AVFrame* frame) {
  if (avcodec_send_frame(s.codec, frame) < 0) return false;
  AVPacket* pkt = av_packet_alloc();
  bool ok = true;
  while (avcodec_receive_packet(s.codec, pkt) == 0) {
    av_packet_rescale_ts(pkt, s.codec->time_base, s.stream->time_base);
    pkt->stream_index = s.stream->index;
    if (av_interleaved_write_frame(out, pkt) < 0) ok = false;
  }
  av_packet_free(&pkt);
  return ok;
}

void PaintBars(AVFrame* f, int index) {
  // Moving colour bars in YUV: each of eight bars takes one luma and chroma pair.
  static const uint8_t kBars[8][3] = {{235, 128, 128}, {210, 16, 146},  {170, 166, 16},
                                      {145, 54, 34},   {106, 202, 222}, {81, 90, 240},
                                      {41, 240, 110},  {16, 128, 128}};
  for (int y = 0; y < f->height; ++y)
    for (int x = 0; x < f->width; ++x)
      f->data[0][y * f->linesize[0] + x] = kBars[((x + index * 8) * 8 / f->width) % 8][0];
  for (int y = 0; y < f->height / 2; ++y)
    for (int x = 0; x < f->width / 2; ++x) {
      int bar = ((2 * x + index * 8) * 8 / f->width) % 8;
      f->data[1][y * f->linesize[1] + x] = kBars[bar][1];
      f->data[2][y * f->linesize[2] + x] = kBars[bar][2];
    }
}

bool Clip(const std::string& path) {
  constexpr int kW = 160, kH = 120, kFps = 10, kRate = 22050;
  AVFormatContext* out = nullptr;
  if (avformat_alloc_output_context2(&out, nullptr, "avi", path.c_str()) < 0) return false;
  out->flags |= AVFMT_FLAG_BITEXACT;
  Stream video, audio;
  bool ok = AddStream(out, AV_CODEC_ID_MJPEG, &video,
                      [](AVCodecContext* c) {
                        c->width = kW;
                        c->height = kH;
                        c->time_base = {1, kFps};
                        c->pix_fmt = AV_PIX_FMT_YUVJ420P;
                        c->bit_rate = 400000;
                      }) &&
            AddStream(out, AV_CODEC_ID_PCM_S16LE, &audio, [](AVCodecContext* c) {
              c->sample_rate = kRate;
              c->time_base = {1, kRate};
              c->sample_fmt = AV_SAMPLE_FMT_S16;
              av_channel_layout_default(&c->ch_layout, 2);
            });
  ok = ok && avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0;
  ok = ok && avformat_write_header(out, nullptr) >= 0;

  AVFrame* picture = av_frame_alloc();
  picture->format = AV_PIX_FMT_YUVJ420P;
  picture->width = kW;
  picture->height = kH;
  ok = ok && av_frame_get_buffer(picture, 0) >= 0;
  AVFrame* sound = av_frame_alloc();
  constexpr int kChunk = kRate / kFps;
  sound->format = AV_SAMPLE_FMT_S16;
  sound->nb_samples = kChunk;
  sound->sample_rate = kRate;
  av_channel_layout_default(&sound->ch_layout, 2);
  ok = ok && av_frame_get_buffer(sound, 0) >= 0;

  for (int i = 0; ok && i < kFps; ++i) {
    ok = av_frame_make_writable(picture) >= 0 && av_frame_make_writable(sound) >= 0;
    PaintBars(picture, i);
    picture->pts = i;
    auto* pcm = reinterpret_cast<int16_t*>(sound->data[0]);
    for (int n = 0; n < kChunk; ++n) {
      int t = i * kChunk + n;
      int16_t v = int16_t(std::lround(12000 * std::sin(2 * M_PI * 440.0 * t / kRate)));
      pcm[2 * n] = pcm[2 * n + 1] = v;
    }
    sound->pts = i * kChunk;
    ok = ok && Encode(out, video, picture) && Encode(out, audio, sound);
  }
  ok = ok && Encode(out, video, nullptr) && Encode(out, audio, nullptr);
  ok = ok && av_write_trailer(out) >= 0;
  av_frame_free(&picture);
  av_frame_free(&sound);
  avcodec_free_context(&video.codec);
  avcodec_free_context(&audio.codec);
  if (out->pb) avio_closep(&out->pb);
  avformat_free_context(out);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  std::string dir = argv[1];
  if (!WriteFile(dir + "/tune.mid", Tune())) {
    fprintf(stderr, "cannot write %s/tune.mid\n", dir.c_str());
    return 1;
  }
  if (!Clip(dir + "/clip.avi")) {
    fprintf(stderr, "cannot write %s/clip.avi\n", dir.c_str());
    return 1;
  }
  return 0;
}
