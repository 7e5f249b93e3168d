// The modal loops of the frame and menus (button tracking, move and size, scroll bars, popup
// menus) read the queue themselves while the mouse is captured.
#pragma once
#include <functional>

#include "win16/user.h"

namespace win16::user::frame {

enum class Step { Dispatch, Handled, Done };

// Gets messages until `handle` returns Done, dispatching those it leaves (Step::Dispatch).
// Ends as well when `capture` loses the mouse capture (capture != 0), when this program stops
// being the active one, or on WM_QUIT, which is posted again for the main loop. Returns false when
// it ended for those reasons.
bool ModalLoop(HWND capture, const std::function<Step(const MSG&)>& handle);

inline bool IsMouseMessage(UINT m) { return m >= WM_MOUSEFIRST && m <= WM_MOUSELAST; }
inline bool IsKeyMessage(UINT m) { return m >= WM_KEYFIRST && m <= WM_KEYLAST; }

}  // namespace win16::user::frame
