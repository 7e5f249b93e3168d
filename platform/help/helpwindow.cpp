// The help window's procedure: paints the laid-out document below a scroll position, and scrolls
// with the scroll bar and the keys.
#include "help/helpwindow.h"

#include <algorithm>

#include "help/document.h"
#include "kernel/modules.h"
#include "win16/gdi.h"

namespace win16::help {

namespace {

constexpr int kMargin = 8;
constexpr int kLineStep = 16;  // pixels per scroll-bar line
constexpr BYTE kAnsiCharSet = 0;

struct State {
  HWND hwnd = 0;
  std::vector<Block> blocks;
  Layout layout;
  int scroll = 0;  // pixels scrolled down
  HFONT body = 0, heading = 0;
  int bodyHeight = 16, headingHeight = 20;
};
State g_state;

int LineHeight(HDC dc, HFONT font) {
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  return tm.tmHeight + tm.tmExternalLeading;
}

void MakeFonts(HWND hwnd) {
  g_state.body =
      CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, kAnsiCharSet, 0, 0, 0, 0, "MS Sans Serif");
  g_state.heading =
      CreateFont(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, kAnsiCharSet, 0, 0, 0, 0, "MS Sans Serif");
  HDC dc = GetDC(hwnd);
  g_state.bodyHeight = LineHeight(dc, g_state.body);
  g_state.headingHeight = LineHeight(dc, g_state.heading) + 2;
  ReleaseDC(hwnd, dc);
}

int PageHeight(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  return std::max(0, int(rc.bottom - rc.top) - 2 * kMargin);
}

int MaxScroll(HWND hwnd) { return std::max(0, g_state.layout.height - PageHeight(hwnd)); }

void UpdateScrollBar(HWND hwnd) {
  int max = MaxScroll(hwnd);
  g_state.scroll = std::clamp(g_state.scroll, 0, max);
  int steps = (max + kLineStep - 1) / kLineStep;
  SetScrollRange(hwnd, SB_VERT, 0, steps, FALSE);
  SetScrollPos(hwnd, SB_VERT, (g_state.scroll + kLineStep - 1) / kLineStep, TRUE);
}

void Relayout(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  int width = std::max(40, int(rc.right - rc.left) - 2 * kMargin);
  HDC dc = GetDC(hwnd);
  Measure measure = [dc](bool heading, std::string_view text) {
    SelectObject(dc, heading ? g_state.heading : g_state.body);
    return int(LOWORD(GetTextExtent(dc, text.data(), int(text.size()))));
  };
  g_state.layout =
      LayOut(g_state.blocks, width, g_state.bodyHeight, g_state.headingHeight, measure);
  ReleaseDC(hwnd, dc);
  UpdateScrollBar(hwnd);
}

void ScrollTo(HWND hwnd, int y) {
  y = std::clamp(y, 0, MaxScroll(hwnd));
  if (y == g_state.scroll) return;
  g_state.scroll = y;
  UpdateScrollBar(hwnd);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void OnPaint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  HGDIOBJ old = SelectObject(dc, g_state.body);
  int top = kMargin - g_state.scroll;
  for (const Line& line : g_state.layout.lines) {
    int y = top + line.y;
    if (y > ps.rcPaint.bottom || y + g_state.headingHeight < ps.rcPaint.top) continue;
    SelectObject(dc, line.heading ? g_state.heading : g_state.body);
    TextOut(dc, kMargin + line.x, y, line.text.c_str(), int(line.text.size()));
  }
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

void OnVScroll(HWND hwnd, WPARAM code, int thumb) {
  int page = std::max(kLineStep, PageHeight(hwnd) - kLineStep);
  switch (code) {
    case SB_LINEUP: return ScrollTo(hwnd, g_state.scroll - kLineStep);
    case SB_LINEDOWN: return ScrollTo(hwnd, g_state.scroll + kLineStep);
    case SB_PAGEUP: return ScrollTo(hwnd, g_state.scroll - page);
    case SB_PAGEDOWN: return ScrollTo(hwnd, g_state.scroll + page);
    case SB_TOP: return ScrollTo(hwnd, 0);
    case SB_BOTTOM: return ScrollTo(hwnd, MaxScroll(hwnd));
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return ScrollTo(hwnd, thumb * kLineStep);
    default: return;
  }
}

bool OnKeyDown(HWND hwnd, WPARAM vk) {
  static constexpr struct {
    WPARAM vk;
    WPARAM code;
  } kKeys[] = {
      {VK_UP, SB_LINEUP},     {VK_DOWN, SB_LINEDOWN}, {VK_PRIOR, SB_PAGEUP},
      {VK_NEXT, SB_PAGEDOWN}, {VK_HOME, SB_TOP},      {VK_END, SB_BOTTOM},
  };
  for (auto& k : kKeys) {
    if (k.vk == vk) {
      OnVScroll(hwnd, k.code, 0);
      return true;
    }
  }
  return false;
}

void OnDestroy() {
  DeleteObject(g_state.body);
  DeleteObject(g_state.heading);
  g_state = State{};
}

LRESULT CALLBACK HelpWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: MakeFonts(hwnd); return 0;
    case WM_SIZE: Relayout(hwnd); return 0;
    case WM_PAINT: OnPaint(hwnd); return 0;
    case WM_VSCROLL: OnVScroll(hwnd, wParam, LOWORD(lParam)); return 0;
    case WM_KEYDOWN:
      if (OnKeyDown(hwnd, wParam)) return 0;
      break;
    case WM_DESTROY: OnDestroy(); return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

HINSTANCE HelpInstance() {
  // The help engine was a program of its own; its windows belong to its own module.
  static HINSTANCE instance = RegisterPseudoModule("WINHELP.EXE");
  return instance;
}

bool RegisterHelpClass() {
  WNDCLASS wc{};
  if (GetClassInfo(HelpInstance(), kHelpClass, &wc)) return true;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = HelpWndProc;
  wc.hInstance = HelpInstance();
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
  wc.lpszClassName = kHelpClass;
  return RegisterClass(&wc) != 0;
}

}  // namespace

const Layout& ShownLayout() { return g_state.layout; }

HWND HelpWindow() { return g_state.hwnd && IsWindow(g_state.hwnd) ? g_state.hwnd : 0; }

HWND ShowHelp(const std::string& title, const std::string& text) {
  HWND hwnd = HelpWindow();
  if (!hwnd) {
    if (!RegisterHelpClass()) return 0;
    hwnd = CreateWindow(kHelpClass, title.c_str(), WS_OVERLAPPEDWINDOW | WS_VSCROLL, CW_USEDEFAULT,
                        CW_USEDEFAULT, 480, 400, 0, 0, HelpInstance(), nullptr);
    if (!hwnd) return 0;
    g_state.hwnd = hwnd;
  } else {
    SetWindowText(hwnd, title.c_str());
  }
  g_state.blocks = ParseDocument(text);
  g_state.scroll = 0;
  Relayout(hwnd);
  InvalidateRect(hwnd, nullptr, TRUE);
  ShowWindow(hwnd, SW_SHOWNORMAL);
  BringWindowToTop(hwnd);
  UpdateWindow(hwnd);
  return hwnd;
}

void CloseHelp() {
  if (HWND hwnd = HelpWindow()) DestroyWindow(hwnd);
}

}  // namespace win16::help
