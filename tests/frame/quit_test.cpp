// A quit message taken by a modal loop ends that loop and is put back for the loop that runs
// the program, as in Windows: otherwise the program would run on with no window left.
#include <functional>

#include "frame_fixture.h"

using frametest::FrameTest;

namespace {

TEST_F(FrameTest, AQuitEndsEachModalLoopAndStaysForTheMainLoop) {
  HWND hwnd = Make(WS_OVERLAPPEDWINDOW, "Quit", 100, 100, 300, 200);
  HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, 1, "&One");
  struct Case {
    const char* name;
    std::function<void()> run;
  } cases[] = {
      {"popup menu", [&] { TrackPopupMenu(popup, 0, 200, 200, 0, hwnd, nullptr); }},
      {"system menu", [&] { SendMessage(hwnd, WM_SYSCOMMAND, SC_KEYMENU, ' '); }},
      {"keyboard move", [&] { SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE, 0); }},
      {"keyboard size", [&] { SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE, 0); }},
      {"message box", [&] { MessageBox(hwnd, "Quit?", "Quit", MB_OK | MB_ICONQUESTION); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool ran = false;
    frametest::OnNextTimer([&] {
      ran = true;
      PostQuitMessage(9);
    });
    c.run();  // the rescue timer fails the test should the loop go on
    EXPECT_TRUE(ran) << "the loop ended before the quit";
    MSG msg{};
    bool quit = false;
    for (int i = 0; i < 100 && !quit && PeekMessage(&msg, 0, 0, 0, PM_REMOVE); ++i) {
      quit = msg.message == WM_QUIT;
      if (!quit) DispatchMessage(&msg);
    }
    EXPECT_TRUE(quit);
    EXPECT_EQ(msg.wParam, 9u);
    EXPECT_TRUE(IsWindow(hwnd));
  }
  DestroyMenu(popup);
}

}  // namespace
