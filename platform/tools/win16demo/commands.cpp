// The commands. Input goes in through USER's input path, so it meets hooks, hit testing and
// the queue exactly as a user's would.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "demo.h"
#include "user/inject.h"

namespace demo {

namespace {

constexpr char kClass[] = "Win16DemoWindow";
constexpr char kBoxCaption[] = "win16demo";

HINSTANCE g_instance;
HWND g_window;

LRESULT CALLBACK DemoWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY && hwnd == g_window) g_window = 0;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Handles what is queued now, input included, without waiting.
void Pump() {
  MSG msg;
  while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

bool g_slept;

void CALLBACK SleepDone(HWND, UINT, UINT id, DWORD) {
  KillTimer(NULL, id);
  g_slept = true;
}

// Runs the message loop, so posted work and other programs' requests are served meanwhile.
void Sleep(UINT ms) {
  g_slept = false;
  SetTimer(NULL, 0, ms, SleepDone);
  MSG msg;
  while (!g_slept && GetMessage(&msg, NULL, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

bool Open() {
  static ATOM atom = [] {
    WNDCLASS wc = {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DemoWndProc;
    wc.hInstance = g_instance;
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.lpszClassName = kClass;
    return RegisterClass(&wc);
  }();
  if (!atom) return false;
  g_window = CreateWindow(kClass, "Demo window", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, 320, 200,
                          NULL, NULL, g_instance, NULL);
  if (!g_window) return false;
  ShowWindow(g_window, SW_SHOWNORMAL);
  UpdateWindow(g_window);
  return true;
}

// The window a command acts on; one is opened when there is none.
HWND Window() {
  if (!g_window) Open();
  return g_window;
}

void CALLBACK CloseBox(HWND, UINT, UINT id, DWORD) {
  KillTimer(NULL, id);
  HWND box = FindWindow(NULL, kBoxCaption);
  if (box) PostMessage(box, WM_COMMAND, IDOK, 0);
}

bool MessageBoxWithIcon(const std::string& icon) {
  static const struct {
    const char* name;
    UINT style;
  } icons[] = {{"hand", MB_ICONHAND},
               {"question", MB_ICONQUESTION},
               {"exclamation", MB_ICONEXCLAMATION},
               {"asterisk", MB_ICONASTERISK}};
  for (const auto& i : icons) {
    if (icon != i.name) continue;
    SetTimer(NULL, 0, 1000, CloseBox);
    MessageBox(g_window, "This box closes itself.", kBoxCaption, MB_OK | i.style);
    return true;
  }
  return false;
}

void Move() {
  // The loop reads the Escape from the queue once it runs, and puts the window back.
  win16::user::InjectKey(VK_ESCAPE, true);
  win16::user::InjectKey(VK_ESCAPE, false);
  SendMessage(Window(), WM_SYSCOMMAND, SC_MOVE, 0);
  Pump();
}

void Key() {
  HWND hwnd = Window();
  SetFocus(hwnd);
  win16::user::InjectKey('A', true);
  win16::user::InjectKey('A', false);
  Pump();
}

void Click() {
  HWND hwnd = Window();
  RECT r;
  GetClientRect(hwnd, &r);
  POINT p = {r.right / 2, r.bottom / 2};
  ClientToScreen(hwnd, &p);
  win16::user::InjectMouseButton(p.x, p.y, 1, true);
  win16::user::InjectMouseButton(p.x, p.y, 1, false);
  Pump();
}

// A real invalid memory access, as a faulty program makes it.
[[noreturn]] void Crash() {
  volatile int* volatile nowhere = nullptr;
  *nowhere = 1;
  abort();
}

bool Say(const std::string& word) {
  printf("%s\n", word.c_str());
  return fflush(stdout) == 0;
}

// args[at] is the count; what follows it runs that many times.
bool Repeat(const std::vector<std::string>& args, size_t at) {
  std::vector<std::string> rest(args.begin() + long(at) + 1, args.end());
  for (long n = atol(args[at].c_str()); n > 0; --n)
    if (!RunCommands(g_instance, rest)) return false;
  return true;
}

bool Show(int command) {
  ShowWindow(Window(), command);
  Pump();
  return true;
}

}  // namespace

bool RunCommands(HINSTANCE instance, const std::vector<std::string>& args) {
  g_instance = instance;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& c = args[i];
    bool ok = true;
    if (c == "open")
      ok = Open();
    else if (c == "maximize")
      ok = Show(SW_MAXIMIZE);
    else if (c == "minimize")
      ok = Show(SW_MINIMIZE);
    else if (c == "restore")
      ok = Show(SW_RESTORE);
    else if (c == "move")
      Move();
    else if (c == "close")
      ok = g_window && (SendMessage(g_window, WM_CLOSE, 0, 0), true);
    else if (c == "msgbox")
      ok = i + 1 < args.size() && MessageBoxWithIcon(args[++i]);
    else if (c == "key")
      Key();
    else if (c == "click")
      Click();
    else if (c == "crash")
      Crash();
    else if (c == "repeat")
      return i + 1 < args.size() && Repeat(args, i + 1);
    else if (c == "say")
      ok = i + 1 < args.size() && Say(args[++i]);
    else if (c == "sleep")
      ok = i + 1 < args.size() && (Sleep(UINT(atoi(args[++i].c_str()))), true);
    else
      ok = false;
    if (!ok) {
      fprintf(stderr, "win16demo: cannot do \"%s\"\n", c.c_str());
      return false;
    }
    Pump();
  }
  return true;
}

}  // namespace demo
