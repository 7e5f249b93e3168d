// The modal move and size loops of SC_MOVE and SC_SIZE, by mouse or by keyboard.
#include <algorithm>

#include "user/frame_layout.h"
#include "user/frame_loop.h"
#include "user/hooks.h"

namespace win16::user::frame {
namespace {

constexpr int kKeyStep = 8;

// Which edges follow the pointer: -1 the left/top edge, +1 the right/bottom edge, 0 neither.
struct Edges {
  int x = 0, y = 0;
};

// SC_SIZE's low bits from a sizing border: 1 left, 2 right, 3 top, 4 top-left, 5 top-right,
// 6 bottom, 7 bottom-left, 8 bottom-right.
Edges EdgesOf(int code) {
  static constexpr Edges kEdges[] = {{0, 0},  {-1, 0}, {1, 0},  {0, -1}, {-1, -1},
                                     {1, -1}, {0, 1},  {-1, 1}, {1, 1}};
  return code >= 0 && code <= 8 ? kEdges[code] : Edges{};
}

class MoveSize {
 public:
  MoveSize(HWND hwnd, bool move, Edges edges, RECT start)
      : hwnd_(hwnd), move_(move), edges_(edges), start_(start), rect_(start) {}

  // Offsets the original rectangle by (dx, dy): the whole window, or the edges being dragged.
  void Drag(int dx, int dy) {
    RECT r = start_;
    if (move_) {
      OffsetRect(&r, dx, dy);
    } else {
      int minW = GetSystemMetrics(SM_CXMIN), minH = GetSystemMetrics(SM_CYMIN);
      if (edges_.x < 0) r.left = std::min(r.left + dx, r.right - minW);
      if (edges_.x > 0) r.right = std::max(r.right + dx, r.left + minW);
      if (edges_.y < 0) r.top = std::min(r.top + dy, r.bottom - minH);
      if (edges_.y > 0) r.bottom = std::max(r.bottom + dy, r.top + minH);
    }
    Apply(r);
  }

  void Apply(const RECT& r) {
    if (EqualRect(&r, &rect_)) return;
    rect_ = r;
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (move_ ? SWP_NOSIZE : 0);
    SetWindowPos(hwnd_, 0, r.left, r.top, r.right - r.left, r.bottom - r.top, flags);
    UpdateWindow(hwnd_);
  }

  void Cancel() { Apply(start_); }

  // Keyboard: arrows move the window, or pick and then push an edge when sizing.
  void Arrow(UINT vk, int* dx, int* dy) {
    int sx = vk == VK_LEFT    ? -1
             : vk == VK_RIGHT ? 1
                              : 0,
        sy = vk == VK_UP     ? -1
             : vk == VK_DOWN ? 1
                             : 0;
    if (!move_) {
      if (sx && !edges_.x) {
        edges_.x = sx;
        return;
      }
      if (sy && !edges_.y) {
        edges_.y = sy;
        return;
      }
    }
    *dx += sx * kKeyStep;
    *dy += sy * kKeyStep;
    Drag(*dx, *dy);
  }

 private:
  HWND hwnd_;
  bool move_;
  Edges edges_;
  RECT start_, rect_;
};

}  // namespace

void MoveSizeLoop(HWND hwnd, WPARAM command, POINT start) {
  bool move = (command & 0xFFF0) == SC_MOVE;
  int code = int(command & 0x000F);
  bool mouse = move ? code == HTCAPTION : code != 0;
  if ((move && IsZoomed(hwnd)) || (!move && (IsZoomed(hwnd) || IsIconic(hwnd)))) return;
  if (!move && !(GetWindowLong(hwnd, GWL_STYLE) & WS_THICKFRAME)) return;

  RECT rect;
  GetWindowRect(hwnd, &rect);
  if (CallHook(WH_CBT, HCBT_MOVESIZE, WPARAM(hwnd), LPARAM(&rect)) != 0) return;

  MoveSize loop(hwnd, move, mouse ? EdgesOf(code) : Edges{}, rect);
  if (!mouse) GetCursorPos(&start);
  int keyDx = 0, keyDy = 0;
  SetCapture(hwnd);
  ModalLoop(hwnd, [&](const MSG& m) {
    switch (m.message) {
      case WM_MOUSEMOVE:
        if (mouse) loop.Drag(m.pt.x - start.x, m.pt.y - start.y);
        return Step::Handled;
      case WM_LBUTTONUP:
        if (mouse) loop.Drag(m.pt.x - start.x, m.pt.y - start.y);
        return Step::Done;
      case WM_LBUTTONDOWN: return mouse ? Step::Handled : Step::Done;
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        switch (m.wParam) {
          case VK_RETURN: return Step::Done;
          case VK_ESCAPE: loop.Cancel(); return Step::Done;
          case VK_LEFT:
          case VK_RIGHT:
          case VK_UP:
          case VK_DOWN: loop.Arrow(UINT(m.wParam), &keyDx, &keyDy); return Step::Handled;
          default: return Step::Handled;
        }
      default:
        return IsMouseMessage(m.message) || IsKeyMessage(m.message) ? Step::Handled
                                                                    : Step::Dispatch;
    }
  });
  if (GetCapture() == hwnd) ReleaseCapture();
}

}  // namespace win16::user::frame
