// A close request for the real main window during a clip: the shutdown sequence runs inside
// the player, the window closes, and the end of the message loop runs the sequence again; only
// SystemExit repeats.
#include "app/app.h"
#include "app/globals.h"
#include "events/faultsound.h"
#include "events/mediaplay.h"
#include "kernel/modules.h"
#include "media/mediatest.h"
#include "program/programenv.h"
#include "support/testenv.h"

extern "C" const BYTE tinko_res[];
extern "C" const BYTE tinko_res_end[];

namespace {

class ClosePlayTest : public programtest::InProcessTest {};

TEST_F(ClosePlayTest, ClosingTheMainWindowDuringAClipRunsTheShutdownTwice) {
  static const WIN16MODULEINFO info = {
      "TINKO", tinko_res, size_t(tinko_res_end - tinko_res), NULL, 0, NULL, 0, WinMain, NULL};
  HINSTANCE instance = win16::RegisterModule(&info, testenv::BinPath("tinko").c_str());
  ASSERT_NE(instance, 0);
  std::string exitTone = WinFile("exit.wav");
  programtest::WriteWave(exitTone, 60);
  WriteIni("[systemsounds]\nSystemExit=" + exitTone + "\nSystemStart=\n");
  PostQuitMessage(0);  // WinMain builds everything, then its loop ends at once
  ASSERT_EQ(WinMain(instance, 0, (LPSTR) "", SW_SHOWNORMAL), 0);
  ASSERT_TRUE(IsWindow(g_hwndMain));
  programtest::ClearSoundLog(programtest::CaptureDir());

  // Running again, as it was before WinMain's own ending.
  g_faultProcInstance = MakeProcInstance((FARPROC)DONTBELOOKINGHEREFORCLUES, instance);
  ASSERT_TRUE(InterruptRegister(NULL, g_faultProcInstance));
  g_faultRegistered = 1;
  g_helpUsed = 1;

  std::string clip = mediatest::Medium("clip.avi", "clip.avi");
  PostMessage(g_hwndMain, WM_CLOSE, 0, 0);
  EXPECT_EQ(PlayMciFile(clip.c_str()), 1);
  EXPECT_FALSE(IsWindow(g_hwndMain));
  EXPECT_EQ(g_mciOpen, 0);
  EXPECT_EQ(g_faultRegistered, 0);
  EXPECT_EQ(g_faultProcInstance, nullptr);
  EXPECT_EQ(g_helpUsed, 0);
  // Unregistered: the task may register again.
  EXPECT_TRUE(InterruptRegister(NULL, (FARPROC)DONTBELOOKINGHEREFORCLUES));
  InterruptUnRegister(NULL);

  // The window's WM_DESTROY posted the quit; the loop ends and the sequence runs once more.
  MSG msg;
  int guard = 0;
  while (GetMessage(&msg, NULL, 0, 0) && ++guard < 1000) DispatchMessage(&msg);
  EXPECT_LT(guard, 1000);
  ShutdownSounds();
  auto log = programtest::ReadSoundLog(programtest::CaptureDir());
  int exits = 0;
  for (const auto& r : log) exits += r.event == "start" && r.source == exitTone;
  EXPECT_EQ(exits, 2);
  EXPECT_EQ(g_faultRegistered, 0);
}

}  // namespace
