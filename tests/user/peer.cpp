// A separate program for the tests that need processes of their own:
//   owner: makes a window and serves requests until told to quit, writing its handle to stdout;
//   caller HWND REPORT: makes each call on that foreign handle and writes what they gave;
//   session LOG: makes a window and runs its loop, logging the session-end messages;
//   hooker: holds a system-wide CBT hook that prints each call, until the session ends;
//   creator: creates and destroys one window.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "station/station.h"
#include "win16/user.h"

namespace {

constexpr UINT kDouble = WM_USER + 5, kQuit = WM_USER + 6;

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kDouble) return LRESULT(wParam) * 2;
  if (message == kQuit) PostQuitMessage(0);
  return DefWindowProc(hwnd, message, wParam, lParam);
}

int RunOwner() {
  WNDCLASS wc{};
  wc.lpfnWndProc = OwnerProc;
  wc.lpszClassName = "RemoteTest";
  RegisterClass(&wc);
  HWND hwnd =
      CreateWindow("RemoteTest", "Remote", WS_OVERLAPPEDWINDOW, 20, 20, 200, 100, 0, 0, 0, nullptr);
  printf("%u\n", unsigned(hwnd));
  fflush(stdout);
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
  return 0;
}

std::ofstream* g_sessionLog;

LRESULT CALLBACK SessionProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_QUERYENDSESSION) *g_sessionLog << "query\n" << std::flush;
  if (message == WM_ENDSESSION) *g_sessionLog << "end " << wParam << "\n" << std::flush;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

int RunSession(const char* logPath) {
  std::ofstream log(logPath);
  g_sessionLog = &log;
  WNDCLASS wc{};
  wc.lpfnWndProc = SessionProc;
  wc.lpszClassName = "SessionTest";
  RegisterClass(&wc);
  if (!CreateWindow("SessionTest", "s", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, 0, 0, 0, nullptr))
    return 3;
  printf("ready\n");
  fflush(stdout);
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
  return 2;  // the loop must not end by itself
}

LRESULT CALLBACK PrintingHook(int code, WPARAM wParam, LPARAM) {
  static bool ready = false;  // its own window's creation comes before "ready"
  if (!ready)
    ready = code == HCBT_CREATEWND;
  else if (code >= 0)
    printf("cbt %d\n", code), fflush(stdout);
  return 0;
}

int RunHooker() {
  if (!SetWindowsHookEx(WH_CBT, PrintingHook, 0, 0)) return 3;
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "Hooker";
  RegisterClass(&wc);
  CreateWindow("Hooker", "h", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, 0, 0, 0, nullptr);
  printf("ready\n");
  fflush(stdout);
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
  return 2;
}

int RunCreator() {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "Created";
  RegisterClass(&wc);
  HWND hwnd = CreateWindow("Created", "c", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, 0, 0, 0, nullptr);
  return hwnd && DestroyWindow(hwnd) ? 0 : 3;
}

int RunCaller(HWND hwnd, const char* reportPath) {
  std::ostringstream r;
  char text[32] = {};
  r << "window " << IsWindow(hwnd) << " visible " << IsWindowVisible(hwnd);
  ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
  r << " iconic " << IsIconic(hwnd) << " visible " << IsWindowVisible(hwnd);
  ShowWindow(hwnd, SW_RESTORE);
  r << " iconic " << IsIconic(hwnd);
  ShowWindow(hwnd, SW_SHOWMAXIMIZED);
  r << " zoomed " << IsZoomed(hwnd);
  r << " send " << SendMessage(hwnd, kDouble, 21, 0);
  GetWindowText(hwnd, text, sizeof text);
  r << " text " << text;
  GetClassName(hwnd, text, sizeof text);
  r << " class " << text;
  r << " caption " << ((GetWindowLong(hwnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION);
  r << " found " << (FindWindow("RemoteTest", nullptr) == hwnd);
  r << " posted " << PostMessage(hwnd, kQuit, 0, 0);
  std::ofstream(reportPath) << r.str();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!win16::station::Start()) return 4;
  std::string role = argc > 1 ? argv[1] : "";
  if (role == "owner") return RunOwner();
  if (role == "hooker") return RunHooker();
  if (role == "creator") return RunCreator();
  if (role == "session" && argc > 2) return RunSession(argv[2]);
  if (role == "caller" && argc > 3) return RunCaller(HWND(atoi(argv[2])), argv[3]);
  return 2;
}
