// The MCI avivideo device: a clip decoded by the video driver, its sound in the mix and its
// picture in a popup window of the pseudo-module MCIAVI.DRV, as the Windows video driver's
// own window was. Pictures reach the main thread through RunOnMain, one pending at a time.
#include <cstring>
#include <map>
#include <mutex>

#include "gdi/surface.h"
#include "kernel/dirs.h"
#include "kernel/mainthread.h"
#include "kernel/modules.h"
#include "kernel/trace.h"
#include "mmsystem/mci_device.h"
#include "mmsystem/sound_device.h"
#include "mmsystem/video_player.h"
#include "windows.h"

namespace win16::mci {

namespace {

constexpr char kClassName[] = "AVIWnd";

// The latest picture, passed from the decoding thread to the window.
struct Screen {
  std::mutex lock;
  drv::VideoPicture next;
  bool pending = false;         // a hand-off to the main thread is queued
  std::vector<uint32_t> shown;  // 0xFFRRGGBB, for DrawImage
  int width = 0, height = 0;
  HWND hwnd = 0;
};

class Video;
std::map<HWND, Video*>& Windows() {
  static auto* windows = new std::map<HWND, Video*>;
  return *windows;
}

HINSTANCE DriverInstance() {
  static HINSTANCE instance =
      RegisterPseudoModule((kernel::SystemDirectory() + "/MCIAVI.DRV").c_str());
  return instance;
}

LRESULT CALLBACK VideoWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

bool RegisterWindowClass() {
  static bool registered = false;
  if (registered) return true;
  WNDCLASS wc = {};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = VideoWndProc;
  wc.hInstance = DriverInstance();
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = kClassName;
  registered = RegisterClass(&wc) != 0;
  return registered;
}

class Video : public Device {
 public:
  Video(std::string path, const drv::VideoDriver& driver, drv::VideoClip* clip,
        const drv::VideoInfo& info)
      : path_(std::move(path)), info_(info), screen_(std::make_shared<Screen>()) {
    std::weak_ptr<Screen> screen = screen_;
    player_ = std::make_unique<mm::VideoPlayer>(
        driver, clip, info, path_, [screen](drv::VideoPicture& p) { HandOver(screen, p); });
  }

  ~Video() override {
    player_.reset();
    if (hwnd_) {
      Windows().erase(hwnd_);
      DestroyWindow(hwnd_);
    }
  }

  MCIERROR Play(std::optional<uint32_t> from, std::optional<uint32_t> to) override {
    if ((from && *from > Length()) || (to && *to > Length()) || (from && to && *from > *to))
      return MCIERR_OUTOFRANGE;
    if (!MakeWindow()) return MCIERR_DRIVER;
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
    if (!from && !to && player_->Running()) {
      player_->Pause(false);
      return 0;
    }
    uint32_t start = from ? *from : player_->Position();
    if (to && *to < start) return MCIERR_OUTOFRANGE;
    return player_->Start(start, to ? *to : UINT32_MAX) ? 0 : MCIERR_HARDWARE;
  }

  MCIERROR Stop() override {
    player_->Stop();
    return 0;
  }
  MCIERROR Pause() override {
    player_->Pause(true);
    return 0;
  }
  MCIERROR Resume() override {
    player_->Pause(false);
    return 0;
  }
  MCIERROR Seek(uint32_t ms) override {
    player_->MoveTo(std::min(ms, Length()));
    return 0;
  }
  Mode GetMode() override {
    if (!player_->Running()) return Mode::Stopped;
    return player_->Paused() ? Mode::Paused : Mode::Playing;
  }
  uint32_t Length() override { return info_.lengthMs; }
  uint32_t Position() override { return player_->Position(); }
  void WaitEnd() override { player_->WaitEnd(); }

  LRESULT Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_CLOSE: return OnClose();
      case WM_DESTROY: return OnDestroy();
      case WM_PAINT: return OnPaint(hwnd);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
  }

 private:
  // Any thread: keeps the newest picture and wakes the main thread once for it.
  static void HandOver(const std::weak_ptr<Screen>& weak, drv::VideoPicture& picture) {
    std::shared_ptr<Screen> screen = weak.lock();
    if (!screen) return;
    std::lock_guard<std::mutex> hold(screen->lock);
    std::swap(screen->next, picture);
    if (screen->pending) return;
    screen->pending = true;
    RunOnMain([weak] {
      std::shared_ptr<Screen> s = weak.lock();
      if (!s) return;
      HWND hwnd;
      {
        std::lock_guard<std::mutex> hold(s->lock);
        s->pending = false;
        s->width = s->next.width;
        s->height = s->next.height;
        s->shown.resize(s->next.pixels.size());
        for (size_t i = 0; i < s->shown.size(); ++i) s->shown[i] = s->next.pixels[i] | 0xff000000u;
        hwnd = s->hwnd;
      }
      if (hwnd && IsWindow(hwnd)) {
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
      }
    });
  }

  bool MakeWindow() {
    if (hwnd_) return true;
    if (!RegisterWindowClass()) return false;
    const char* slash = strrchr(path_.c_str(), '/');
    const char* title = slash ? slash + 1 : path_.c_str();
    int x = (GetSystemMetrics(SM_CXSCREEN) - info_.width) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - info_.height) / 2;
    hwnd_ =
        CreateWindow(kClassName, title, WS_POPUP | WS_CAPTION | WS_SYSMENU, std::max(x, 0),
                     std::max(y, 0), info_.width, info_.height, 0, 0, DriverInstance(), nullptr);
    if (!hwnd_) return false;
    Windows()[hwnd_] = this;
    // Grow the frame so the client area is the picture's size.
    RECT window, client;
    GetWindowRect(hwnd_, &window);
    GetClientRect(hwnd_, &client);
    int w = info_.width + (window.right - window.left) - client.right;
    int h = info_.height + (window.bottom - window.top) - client.bottom;
    MoveWindow(hwnd_, window.left, window.top, w, h, FALSE);
    std::lock_guard<std::mutex> hold(screen_->lock);
    screen_->hwnd = hwnd_;
    return true;
  }

  LRESULT OnClose() {
    // Closing the window stops the clip; closing the device destroys the window.
    player_->Stop();
    ShowWindow(hwnd_, SW_HIDE);
    return 0;
  }

  // Someone else destroyed the window: the clip stops, and the next play makes a new one.
  LRESULT OnDestroy() {
    player_->Stop();
    Windows().erase(hwnd_);
    std::lock_guard<std::mutex> hold(screen_->lock);
    screen_->hwnd = 0;
    hwnd_ = 0;
    return 0;
  }

  LRESULT OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    {
      std::lock_guard<std::mutex> hold(screen_->lock);
      if (!screen_->shown.empty())
        gdi::DrawImage(hdc, 0, 0, screen_->shown.data(), screen_->width, screen_->height);
    }
    EndPaint(hwnd, &ps);
    return 0;
  }

  std::string path_;
  drv::VideoInfo info_;
  std::shared_ptr<Screen> screen_;
  std::unique_ptr<mm::VideoPlayer> player_;
  HWND hwnd_ = 0;
};

LRESULT CALLBACK VideoWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto it = Windows().find(hwnd);
  if (it == Windows().end()) return DefWindowProc(hwnd, message, wParam, lParam);
  return it->second->Handle(hwnd, message, wParam, lParam);
}

}  // namespace

std::unique_ptr<Device> OpenVideo(const std::string& path, MCIERROR* error) {
  const drv::VideoDriver& driver = drv::Video();
  drv::VideoInfo info;
  // Without an output the picture still plays, in silence, on the wall clock.
  mm::SoundDevice& sound = mm::SoundDevice::Get();
  drv::VideoClip* clip = driver.open(path.c_str(), sound.HasOutput() ? sound.Rate() : 0, &info);
  if (!clip) {
    WIN16_TRACE(Sound, "avivideo: cannot decode %s", path.c_str());
    *error = MCIERR_INVALID_FILE;
    return nullptr;
  }
  return std::make_unique<Video>(path, driver, clip, info);
}

}  // namespace win16::mci
