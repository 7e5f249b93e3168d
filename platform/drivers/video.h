// The video driver contract: opens a media file and decodes it in order into pictures
// (0x00RRGGBB pixels at the clip's size) and sound (stereo float at the mixer's rate). MMSYSTEM
// owns the policy: threads, timing, the window and the mix. The shape every driver follows is
// in drivers/driver.h.
#pragma once
#include <cstdint>
#include <vector>

namespace win16::drv {

struct VideoClip;

struct VideoInfo {
  int width = 0, height = 0;
  uint32_t lengthMs = 0;
  bool hasSound = false;
};

struct VideoPicture {
  int width = 0, height = 0;
  uint32_t ms = 0;  // when it is due, from the start of the clip
  std::vector<uint32_t> pixels;
};

enum class VideoStep { Sound, Picture, Nothing, End, Error };

// Operations a driver leaves out do nothing (MMSYSTEM fills them in; see Completed).
struct VideoDriver {
  const char* name = nullptr;
  // Whether clips can play here: the decoders' library is installed. Loads nothing.
  bool (*bootstrap)() = nullptr;
  // NULL when the file is not a clip with a picture this driver can decode.
  VideoClip* (*open)(const char* path, int soundRate, VideoInfo* info) = nullptr;
  // Decodes a little: appends sound to `sound`, or fills `picture`. End once all is out.
  VideoStep (*decode)(VideoClip* clip, std::vector<float>* sound, VideoPicture* picture) = nullptr;
  // The next decode starts at `ms` (what lies before it is dropped). False when it cannot.
  bool (*seek)(VideoClip* clip, uint32_t ms) = nullptr;
  void (*close)(VideoClip* clip) = nullptr;
};

// MMSYSTEM's choice. Every operation is there.
const VideoDriver& Video();
// `driver` with each operation it left out doing nothing.
VideoDriver Completed(const VideoDriver& driver);

// FFmpeg, from libwin16_video.so, loaded at the first open (see drivers/library.h).
extern const VideoDriver kFfmpegVideo;

}  // namespace win16::drv
