#include "user/frame_loop.h"

namespace win16::user::frame {

bool ModalLoop(HWND capture, const std::function<Step(const MSG&)>& handle) {
  MSG msg;
  // The user switching to another program ends the loop, as a lost capture does.
  bool wasActive = GetActiveWindow() != 0;
  for (;;) {
    if (capture && GetCapture() != capture) return false;
    if (wasActive && !GetActiveWindow()) return false;
    if (!GetMessage(&msg, 0, 0, 0)) {
      PostQuitMessage(int(msg.wParam));
      return false;
    }
    // Input queued before the capture was taken may still carry non-client codes.
    if (capture && msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK)
      msg.message = msg.message - WM_NCMOUSEMOVE + WM_MOUSEMOVE;
    switch (handle(msg)) {
      case Step::Done: return true;
      case Step::Handled: break;
      case Step::Dispatch:
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        break;
    }
  }
}

}  // namespace win16::user::frame
