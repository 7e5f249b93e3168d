// A small program for the station tests. Command line: CLASS [TITLE...] makes a top-level
// window of that class with a push button (id 1) and a hidden button (id 2); "second CLASS"
// behaves like the second copy of a program that hands over to its first copy.
//
// The window answers:
//   WM_USER+1 (w, l)        -> w * 2 + l
//   WM_USER+2 (hwnd, depth) -> depth ? SendMessage(hwnd, WM_USER+2, self, depth-1) + 1 : 100
//   WM_USER+3 (0, ms)       -> busy for ms milliseconds, then 1
//   WM_USER+4 (show, 0)     -> ShowWindow(self, show)
// and shows what happened to it in its title: "pressed ID", "click X Y", "typed TEXT",
// "key VK". Its station service 200 echoes "echo:" and the payload.
#include <cstdio>
#include <cstring>
#include <string>

#include "station/station.h"
#include "windows.h"

namespace {

HWND g_main;
std::string g_typed;

void SetTitle(const std::string& text) { SetWindowText(g_main, text.c_str()); }

LRESULT CALLBACK PeerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_USER + 1: return LRESULT(wParam) * 2 + LRESULT(lParam);
    case WM_USER + 2:
      return lParam ? SendMessage(HWND(wParam), WM_USER + 2, WPARAM(hwnd), lParam - 1) + 1 : 100;
    case WM_USER + 3: {
      DWORD until = GetTickCount() + DWORD(lParam);
      while (GetTickCount() < until) {
      }
      return 1;
    }
    case WM_USER + 4: return ShowWindow(hwnd, int(wParam));
    case WM_COMMAND:
      if (HIWORD(lParam) == BN_CLICKED) SetTitle("pressed " + std::to_string(wParam));
      return 0;
    case WM_LBUTTONDOWN:
      SetTitle("click " + std::to_string(int16_t(LOWORD(lParam))) + " " +
               std::to_string(int16_t(HIWORD(lParam))));
      return 0;
    case WM_CHAR:
      g_typed += char(wParam);
      SetTitle("typed " + g_typed);
      return 0;
    case WM_KEYDOWN:
      if (wParam >= VK_F1 && wParam <= VK_F12) SetTitle("key " + std::to_string(wParam));
      return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// What a second copy of a program does with its first copy's window.
int HandOver(const char* className) {
  HWND first = FindWindow(className, NULL);
  if (!first) return 1;
  BringWindowToTop(first);
  if (IsIconic(first)) {
    SendMessage(first, WM_SETREDRAW, FALSE, 0);
    SendMessage(first, WM_SYSCOMMAND, SC_RESTORE, 0);
    SendMessage(first, WM_SETREDRAW, TRUE, 0);
  }
  ShowWindow(first, SW_RESTORE);
  return 0;
}

}  // namespace

int PASCAL WinMain(HINSTANCE instance, HINSTANCE, LPSTR cmdLine, int show) {
  std::string line = cmdLine ? cmdLine : "";
  std::string className = line.substr(0, line.find(' '));
  std::string title = line.size() > className.size() ? line.substr(className.size() + 1) : "";
  if (className == "second") return HandOver(title.c_str());

  WNDCLASS wc;
  memset(&wc, 0, sizeof wc);
  wc.lpfnWndProc = PeerProc;
  wc.hInstance = instance;
  wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
  wc.lpszClassName = className.c_str();
  if (!RegisterClass(&wc)) return 2;
  g_main = CreateWindow(className.c_str(), title.c_str(), WS_OVERLAPPEDWINDOW, 40, 40, 240, 160,
                        NULL, NULL, instance, NULL);
  if (!g_main) return 3;
  CreateWindow("Button", "OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 24, g_main,
               HMENU(1), instance, NULL);
  CreateWindow("Button", "Hidden", WS_CHILD | BS_PUSHBUTTON, 10, 40, 80, 24, g_main, HMENU(2),
               instance, NULL);
  win16::station::RegisterService(200,
                                  [](const std::string& payload) { return "echo:" + payload; });
  ShowWindow(g_main, show);
  MSG msg;
  while (GetMessage(&msg, NULL, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return int(msg.wParam);
}

static const WIN16EXPORT s_exports[] = {{1, "PEERPROC", (FARPROC)PeerProc}};
extern "C" const WIN16MODULEINFO win16_program_info = {
    "STATPEER", NULL, 0, s_exports, WIN16_COUNT(s_exports), NULL, 0, WinMain, NULL};
