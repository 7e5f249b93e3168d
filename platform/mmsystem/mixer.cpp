#include "mmsystem/mixer.h"

#include <algorithm>
#include <cmath>

namespace win16::mm {

namespace {
constexpr size_t kBlock = 256;
constexpr float kKnee = 0.8f;
}  // namespace

float SoftClip(float x) {
  float a = std::fabs(x);
  if (a <= kKnee) return x;
  float bent = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
  return std::copysign(bent, x);
}

Mixer::Mixer(std::function<void(uint64_t)> ended, std::function<void()> idle)
    : ended_(std::move(ended)), idle_(std::move(idle)), scratch_(2 * kBlock) {
  active_.reserve(64);
  finished_.reserve(64);
  reaper_ = std::thread([this] { Reap(); });
}

Mixer::~Mixer() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    quit_ = true;
  }
  reaperWake_.notify_all();
  reaper_.join();
}

void Mixer::SetLazyEnds(bool lazy) {
  std::lock_guard<std::mutex> hold(lock_);
  lazyEnds_ = lazy;
}

void Mixer::ReportEnds() {
  std::unique_lock<std::mutex> hold(lock_);
  if (!finished_.empty()) ReportBatch(hold);
}

uint64_t Mixer::Start(std::unique_ptr<Voice> voice) {
  std::lock_guard<std::mutex> hold(lock_);
  uint64_t id = nextId_++;
  active_.push_back({id, std::move(voice)});
  return id;
}

bool Mixer::Stop(uint64_t id) {
  std::unique_ptr<Voice> gone;
  {
    std::lock_guard<std::mutex> hold(lock_);
    auto it =
        std::find_if(active_.begin(), active_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == active_.end()) return false;
    gone = std::move(it->voice);
    active_.erase(it);
  }
  changed_.notify_all();
  return true;
}

bool Mixer::Holds(const std::vector<Entry>& list, uint64_t id) const {
  return std::any_of(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; });
}

bool Mixer::Playing(uint64_t id) {
  std::lock_guard<std::mutex> hold(lock_);
  return Holds(active_, id) || Holds(finished_, id) ||
         std::find(reporting_.begin(), reporting_.end(), id) != reporting_.end();
}

bool Mixer::WaitEnd(uint64_t id, std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> hold(lock_);
  ++waiters_;
  if (!finished_.empty()) reaperWake_.notify_one();
  bool ended = changed_.wait_for(hold, timeout, [&] {
    return !Holds(active_, id) && !Holds(finished_, id) &&
           std::find(reporting_.begin(), reporting_.end(), id) == reporting_.end();
  });
  --waiters_;
  return ended;
}

bool Mixer::Idle() {
  std::lock_guard<std::mutex> hold(lock_);
  return active_.empty() && finished_.empty() && reporting_.empty();
}

bool Mixer::Silent() {
  std::lock_guard<std::mutex> hold(lock_);
  return active_.empty();
}

bool Mixer::Render(float* out, size_t frames) {
  std::fill(out, out + 2 * frames, 0.0f);
  bool wakeReaper = false, silent;
  {
    std::lock_guard<std::mutex> hold(lock_);
    for (size_t v = 0; v < active_.size();) {
      bool ended = false;
      for (size_t done = 0; done < frames && !ended;) {
        size_t want = std::min(kBlock, frames - done);
        size_t got = active_[v].voice->Render(scratch_.data(), want);
        float* dst = out + 2 * done;
        for (size_t i = 0; i < 2 * got; ++i) dst[i] += scratch_[i];
        done += got;
        ended = got < want;
      }
      if (ended) {
        finished_.push_back(std::move(active_[v]));
        active_.erase(active_.begin() + ptrdiff_t(v));
        wakeReaper = !lazyEnds_ || waiters_ > 0;
      } else {
        ++v;
      }
    }
    silent = active_.empty();
  }
  for (size_t i = 0; i < 2 * frames; ++i) out[i] = SoftClip(out[i]);
  if (wakeReaper) reaperWake_.notify_one();
  return silent;
}

// With the lock held; lets go of it while the ends are reported.
void Mixer::ReportBatch(std::unique_lock<std::mutex>& hold) {
  std::vector<Entry> batch;
  batch.swap(finished_);
  finished_.reserve(64);
  for (const Entry& e : batch) reporting_.push_back(e.id);
  hold.unlock();
  for (const Entry& e : batch)
    if (ended_) ended_(e.id);
  std::vector<uint64_t> ids;
  for (const Entry& e : batch) ids.push_back(e.id);
  batch.clear();
  hold.lock();
  std::erase_if(reporting_,
                [&](uint64_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); });
  changed_.notify_all();
}

void Mixer::Reap() {
  std::unique_lock<std::mutex> hold(lock_);
  while (true) {
    reaperWake_.wait(
        hold, [this] { return quit_ || (!finished_.empty() && (!lazyEnds_ || waiters_ > 0)); });
    if (quit_) return;
    ReportBatch(hold);
    if (idle_ && active_.empty() && finished_.empty()) {
      hold.unlock();
      idle_();
      hold.lock();
    }
  }
}

}  // namespace win16::mm
