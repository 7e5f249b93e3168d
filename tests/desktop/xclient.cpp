// A small X client the desktop tests and benchmarks drive: windows that vanish under a click,
// a window that moves itself or asks the window manager to move it, a window that counts the
// key presses the server delivers to it, a storm of windows, and a count of a process's X
// connections. It prints "ready" lines on stdout for the test to wait on.
//
//   desktop_xclient vanish ROUNDS            a window at 100,100 destroyed by each press on it
//   desktop_xclient moves FILE               runs the commands appended to FILE, one a line:
//                                            self X Y, size W H, request (_NET_WM_MOVERESIZE);
//                                            prints "done N" after the Nth
//   desktop_xclient keys KEYCODE OUT         counts KEYCODE's presses into OUT while focused
//   desktop_xclient storm COUNT ROUNDS MS    opens COUNT windows, closes them, ROUNDS times
//   desktop_xclient clients PID              prints how many X connections PID holds
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

Display* g_dpy = nullptr;

void Ready(const std::string& what) {
  printf("%s\n", what.c_str());
  fflush(stdout);
}

Window NewWindow(const char* title, int x, int y, int w, int h, bool overrideRedirect,
                 long events) {
  XSetWindowAttributes a{};
  a.override_redirect = overrideRedirect;
  a.background_pixel = WhitePixel(g_dpy, DefaultScreen(g_dpy));
  a.event_mask = events | StructureNotifyMask;
  Window win = XCreateWindow(g_dpy, DefaultRootWindow(g_dpy), x, y, unsigned(w), unsigned(h), 0,
                             CopyFromParent, InputOutput, CopyFromParent,
                             CWOverrideRedirect | CWBackPixel | CWEventMask, &a);
  XStoreName(g_dpy, win, title);
  XClassHint cls{const_cast<char*>("xclient"), const_cast<char*>("DesktopXClient")};
  XSetClassHint(g_dpy, win, &cls);
  XSizeHints hints{};
  hints.flags = USPosition | PPosition;
  hints.x = x, hints.y = y;
  XSetWMNormalHints(g_dpy, win, &hints);
  long pid = getpid();
  XChangeProperty(g_dpy, win, XInternAtom(g_dpy, "_NET_WM_PID", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<unsigned char*>(&pid), 1);
  return win;
}

void WaitFor(Window win, int type) {
  XEvent e;
  do XWindowEvent(g_dpy, win, StructureNotifyMask, &e);
  while (e.type != type);
}

// Each round: a window under the pointer's spot; a press destroys it at once. Odd rounds use an
// override-redirect pop-up, as a menu that closes on a click would.
int Vanish(int rounds) {
  for (int i = 0; i < rounds; ++i) {
    bool popup = i % 2 == 1;
    Window win = NewWindow("vanish", 100, 100, 200, 150, popup, ButtonPressMask);
    XMapWindow(g_dpy, win);
    WaitFor(win, MapNotify);
    Ready("ready " + std::to_string(i));
    XEvent e;
    XWindowEvent(g_dpy, win, ButtonPressMask, &e);
    XDestroyWindow(g_dpy, win);
    XSync(g_dpy, False);
  }
  Ready("done");
  return 0;
}

void SendMoveResize(Window win) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = win;
  e.xclient.message_type = XInternAtom(g_dpy, "_NET_WM_MOVERESIZE", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = 150;  // where the pointer is
  e.xclient.data.l[1] = 150;
  e.xclient.data.l[2] = 8;  // _NET_WM_MOVERESIZE_MOVE
  e.xclient.data.l[3] = 1;
  e.xclient.data.l[4] = 1;  // a normal application
  XSendEvent(g_dpy, DefaultRootWindow(g_dpy), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &e);
  // The window manager may grab the pointer for the move: cancel it, as a released button would.
  e.xclient.data.l[2] = 11;  // _NET_WM_MOVERESIZE_CANCEL
  XSendEvent(g_dpy, DefaultRootWindow(g_dpy), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XFlush(g_dpy);
}

int Moves(const char* commands) {
  Window win = NewWindow("moves", 100, 100, 300, 200, false, 0);
  XMapWindow(g_dpy, win);
  WaitFor(win, MapNotify);
  Ready("ready");
  size_t done = 0;
  for (;;) {
    std::vector<std::string> lines;
    if (FILE* f = fopen(commands, "r")) {
      char line[128];
      while (fgets(line, sizeof line, f)) lines.push_back(line);
      fclose(f);
    }
    for (; done < lines.size(); ++done) {
      const char* line = lines[done].c_str();
      int a = 0, b = 0;
      if (sscanf(line, "self %d %d", &a, &b) == 2)
        XMoveWindow(g_dpy, win, a, b);
      else if (sscanf(line, "size %d %d", &a, &b) == 2)
        XResizeWindow(g_dpy, win, unsigned(a), unsigned(b));
      else if (strncmp(line, "request", 7) == 0)
        SendMoveResize(win);
      XSync(g_dpy, False);
      Ready("done " + std::to_string(done + 1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

int Keys(unsigned keycode, const char* out) {
  Window win = NewWindow("keys", 50, 50, 300, 200, false, KeyPressMask | FocusChangeMask);
  XMapWindow(g_dpy, win);
  WaitFor(win, MapNotify);
  XSetInputFocus(g_dpy, win, RevertToParent, CurrentTime);
  XSync(g_dpy, False);
  Ready("ready");
  int presses = 0;
  for (;;) {
    XEvent e;
    XNextEvent(g_dpy, &e);
    if (e.type != KeyPress || e.xkey.keycode != keycode) continue;
    ++presses;
    if (FILE* f = fopen(out, "w")) {
      fprintf(f, "%d\n", presses);
      fclose(f);
    }
  }
}

// All COUNT windows open, then all close; the next round starts after MS.
int Storm(int count, int rounds, int pauseMs) {
  for (int r = 0; r < rounds; ++r) {
    std::vector<Window> wins;
    for (int i = 0; i < count; ++i) {
      Window w = NewWindow("storm", 20 + (i % 40) * 20, 20 + (i / 40) * 40, 120, 80, false, 0);
      XMapWindow(g_dpy, w);
      wins.push_back(w);
    }
    XSync(g_dpy, False);
    Ready("opened " + std::to_string(r));
    std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    for (Window w : wins) XDestroyWindow(g_dpy, w);
    XSync(g_dpy, False);
    Ready("closed " + std::to_string(r));
    std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
  }
  return 0;
}

int Clients(long pid) {
  int count = 0;
  int n = 0;
  XResClient* all = nullptr;
  if (!XResQueryClients(g_dpy, &n, &all)) return 1;
  for (int i = 0; i < n; ++i) {
    if (!all[i].resource_base) continue;  // the server itself; 0 would ask about every client
    XResClientIdSpec spec{all[i].resource_base, XRES_CLIENT_ID_PID_MASK};
    long got = 0;
    XResClientIdValue* ids = nullptr;
    if (XResQueryClientIds(g_dpy, 1, &spec, &got, &ids) != Success) continue;
    for (long k = 0; k < got; ++k)
      if (XResGetClientPid(&ids[k]) == pid) {
        ++count;
        break;
      }
    XResClientIdsDestroy(got, ids);
  }
  XFree(all);
  printf("%d\n", count);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  g_dpy = XOpenDisplay(nullptr);
  if (!g_dpy || argc < 2) return 2;
  std::string what = argv[1];
  if (what == "vanish" && argc == 3) return Vanish(atoi(argv[2]));
  if (what == "moves" && argc == 3) return Moves(argv[2]);
  if (what == "keys" && argc == 4) return Keys(unsigned(atoi(argv[2])), argv[3]);
  if (what == "storm" && argc == 5) return Storm(atoi(argv[2]), atoi(argv[3]), atoi(argv[4]));
  if (what == "clients" && argc == 3) return Clients(atol(argv[2]));
  return 2;
}
