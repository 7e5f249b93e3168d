// A clip playing: a decoding thread feeds its sound to a mixer voice through a ring and hands
// each picture over when the clock reaches it. The clock is the sound played so far, or the
// wall clock for a clip without sound.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "drivers/video.h"

namespace win16::mm {

struct VideoShared;  // what the decoding thread and the voice share

class VideoPlayer {
 public:
  // `show` runs on the decoding thread with each picture when it is due.
  VideoPlayer(const drv::VideoDriver& driver, drv::VideoClip* clip, const drv::VideoInfo& info,
              std::string source, std::function<void(drv::VideoPicture&)> show);
  ~VideoPlayer();  // stops, and closes the clip

  // Plays from `fromMs` until `toMs` (or the end). False when the sound cannot start.
  bool Start(uint32_t fromMs, uint32_t toMs);
  void Stop();               // the position stays where the clip stopped
  void MoveTo(uint32_t ms);  // stops there
  void Pause(bool paused);
  bool Running() const;  // started and not yet at its end
  bool Paused() const;
  uint32_t Position() const;
  uint32_t Clock() const;  // the position while playing
  uint32_t Length() const { return info_.lengthMs; }
  // Blocks until the clip has ended (or was stopped from another thread).
  void WaitEnd();

 private:
  void Decode();
  bool ShowWhenDue(drv::VideoPicture& picture);
  bool PushSound(std::vector<float>& sound);
  void WaitDrained();

  const drv::VideoDriver& driver_;
  drv::VideoClip* clip_;
  drv::VideoInfo info_;
  std::string source_;
  std::function<void(drv::VideoPicture&)> show_;
  int rate_ = 0;
  std::shared_ptr<VideoShared> shared_;
  uint64_t voice_ = 0;
  std::thread thread_;
  uint32_t stoppedAt_ = 0;  // the position while no thread runs
  uint32_t toMs_ = UINT32_MAX;
};

}  // namespace win16::mm
