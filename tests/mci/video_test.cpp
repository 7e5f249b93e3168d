// The avivideo device: a clip plays its sound in the mix (voice "video") and its picture in a
// popup window of MCIAVI.DRV; closing that window stops it; damaged clips never hang.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>

#include "mcitest.h"
#include "mmsystem/mci_device.h"
#include "windows.h"

using namespace mcitest;

namespace {

// Dispatches messages (and so the pictures handed to the main thread) until `done`.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < end) {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    if (done()) return true;
  }
  return false;
}

std::string ModuleOf(HWND hwnd) {
  char name[512] = "";
  GetModuleFileName(HINSTANCE(GetWindowWord(hwnd, GWW_HINSTANCE)), name, sizeof name);
  return name;
}

class Video : public testing::Test {
 protected:
  void TearDown() override { Mci("close all"); }
  std::string clip_ = Medium("clip.avi", "clip.avi");
};

TEST_F(Video, PlaysPictureAndSoundToTheEnd) {
  size_t logBefore = SoundLog().size();
  size_t audioBefore = CapturedBytes();
  ASSERT_EQ(Mci("open " + clip_ + " alias doit"), 0u);
  EXPECT_EQ(Status("doit", "length"), "1000");
  ASSERT_EQ(Mci("play doit"), 0u);
  EXPECT_EQ(Status("doit"), "playing");

  HWND hwnd = FindWindow("AVIWnd", "clip.avi");
  ASSERT_NE(hwnd, HWND(0));
  EXPECT_TRUE(IsWindowVisible(hwnd));
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  EXPECT_EQ(DWORD(GetWindowLong(hwnd, GWL_STYLE)) & style, style);
  std::string module = ModuleOf(hwnd);
  ASSERT_GE(module.size(), 10u);
  EXPECT_EQ(module.substr(module.size() - 10), "MCIAVI.DRV");
  RECT client;
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, 160);
  EXPECT_EQ(client.bottom, 120);

  // The first bar is white, then the bars move: the picture is drawn, and it changes.
  HDC hdc = GetDC(hwnd);
  ASSERT_TRUE(PumpUntil([&] { return GetPixel(hdc, 2, 60) != RGB(0, 0, 0); }, 2000));
  COLORREF first = GetPixel(hdc, 2, 60);
  EXPECT_TRUE(PumpUntil([&] { return GetPixel(hdc, 2, 60) != first; }, 2000));
  ReleaseDC(hwnd, hdc);

  ASSERT_TRUE(PumpUntil([] { return Status("doit") != "playing"; }, 5000));
  EXPECT_EQ(Status("doit"), "stopped");
  EXPECT_EQ(Status("doit", "position"), "1000");
  std::vector<SoundEvent> log = SoundLog();
  ASSERT_EQ(log.size(), logBefore + 2);
  EXPECT_EQ(log[logBefore].event, "start");
  EXPECT_EQ(log[logBefore].voice, "video");
  EXPECT_EQ(log[logBefore].source, clip_);
  EXPECT_EQ(log[logBefore + 1].event, "end");
  EXPECT_GE(CapturedBytes() - audioBefore, size_t(0.9 * 48000 * 4));
  EXPECT_GT(CapturedPeak(audioBefore), 0.2);  // the tone is at 0.37 of full scale

  ASSERT_EQ(Mci("close doit"), 0u);
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(Video, ClosingTheWindowStopsTheClip) {
  ASSERT_EQ(Mci("open avivideo!" + clip_ + " alias doit"), 0u);
  ASSERT_EQ(Mci("play doit"), 0u);
  HWND hwnd = FindWindow("AVIWnd", "clip.avi");
  ASSERT_NE(hwnd, HWND(0));
  PumpUntil([] { return false; }, 200);
  size_t logBefore = SoundLog().size();
  PostMessage(hwnd, WM_CLOSE, 0, 0);
  ASSERT_TRUE(PumpUntil([] { return Status("doit") == "stopped"; }, 1000));
  EXPECT_FALSE(IsWindowVisible(hwnd));
  ASSERT_EQ(SoundLog().size(), logBefore + 1);
  EXPECT_EQ(SoundLog().back().event, "stop");
  uint32_t at = std::stoul(Status("doit", "position"));
  EXPECT_GT(at, 100u);
  EXPECT_LT(at, 900u);

  // A window destroyed behind the device's back is made anew at the next play.
  DestroyWindow(hwnd);
  EXPECT_EQ(Status("doit"), "stopped");
  ASSERT_EQ(Mci("play doit"), 0u);
  HWND again = FindWindow("AVIWnd", "clip.avi");
  ASSERT_NE(again, HWND(0));
  EXPECT_TRUE(IsWindowVisible(again));
  EXPECT_EQ(Status("doit"), "playing");
}

TEST_F(Video, PauseHoldsThePosition) {
  ASSERT_EQ(Mci("open " + clip_ + " alias doit"), 0u);
  ASSERT_EQ(Mci("play doit from 500"), 0u);
  PumpUntil([] { return false; }, 150);
  ASSERT_EQ(Mci("pause doit"), 0u);
  EXPECT_EQ(Status("doit"), "paused");
  std::string held = Status("doit", "position");
  PumpUntil([] { return false; }, 150);
  EXPECT_EQ(Status("doit", "position"), held);
  ASSERT_EQ(Mci("resume doit"), 0u);
  ASSERT_TRUE(PumpUntil([] { return Status("doit") != "playing"; }, 3000));
  EXPECT_EQ(Status("doit", "position"), "1000");
  EXPECT_EQ(Mci("seek doit to start"), 0u);
  EXPECT_EQ(Status("doit", "position"), "0");
}

TEST_F(Video, DamagedOrWrongFilesNeverHang) {
  std::string image = testenv::ReadFile(clip_);
  std::string scrambled = image;
  for (size_t i = 4096; i < scrambled.size(); i += 97) scrambled[i] = char(scrambled[i] ^ 0x5a);
  const struct {
    const char* name;
    std::string bytes;
  } playable[] = {
      {"half.avi", image.substr(0, image.size() / 2)},
      {"scrambled.avi", scrambled},
  };
  for (const auto& c : playable) {
    std::string path = Junk(c.name, c.bytes);
    MCIERROR err = Mci("open " + path + " alias bad");
    if (err == 0) {  // plays what it can, then stops
      EXPECT_EQ(Mci("play bad"), 0u) << c.name;
      EXPECT_TRUE(PumpUntil([] { return Status("bad") != "playing"; }, 5000)) << c.name;
      EXPECT_EQ(Mci("close bad"), 0u);
    } else {
      EXPECT_EQ(err, MCIERR_INVALID_FILE) << c.name;
    }
  }
  const struct {
    const char* name;
    std::string bytes;
  } unplayable[] = {
      {"text.avi", "Not a clip at all, just words.\n"},
      {"empty.mp4", ""},
      {"header.avi", image.substr(0, 200)},
      {"tune.avi", testenv::ReadFile(std::string(WIN16_MEDIA_DIR) + "/tune.mid")},
  };
  for (const auto& c : unplayable)
    EXPECT_EQ(Mci("open " + Junk(c.name, c.bytes) + " alias bad"), MCIERR_INVALID_FILE) << c.name;
}

TEST(VideoSetup, AnnouncesTheVideoDeviceInSystemIni) {
  mciSendString("close all", nullptr, 0, 0);  // any MCI use announces it
  char value[64] = "";
  GetPrivateProfileString("mci", "AVIVideo", "", value, sizeof value, "system.ini");
  EXPECT_STREQ(value, "mciavi.drv");
  // A value already there, even an empty one, is the user's and stays.
  for (const char* kept : {"", "other.drv"}) {
    WritePrivateProfileString("mci", "AVIVideo", kept, "system.ini");
    win16::mci::RegisterVideoDevice();
    GetPrivateProfileString("mci", "AVIVideo", "missing", value, sizeof value, "system.ini");
    EXPECT_STREQ(value, kept);
  }
  WritePrivateProfileString("mci", "AVIVideo", nullptr, "system.ini");
  win16::mci::RegisterVideoDevice();
  GetPrivateProfileString("mci", "AVIVideo", "", value, sizeof value, "system.ini");
  EXPECT_STREQ(value, "mciavi.drv");
  // Announcing the device loads no decoder; the first clip does.
  if (Mapped("libavcodec")) GTEST_SKIP() << "an earlier test of this process played a clip";
  ASSERT_EQ(Mci("open " + Medium("clip.avi", "clip.avi") + " alias doit"), 0u);
  EXPECT_TRUE(Mapped("libavcodec"));
  Mci("close doit");
}

}  // namespace
