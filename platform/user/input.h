// The input path: host display events and injected input become queued input messages;
// taking one from the queue runs the hooks and the activation and cursor messages.
#pragma once
#include "drivers/display.h"
#include "user/queue.h"

namespace win16::user {

// Turns one display event into input messages (or window changes: close, expose, focus).
void HandleDisplayEvent(const drv::DisplayEvent& e);
// Drains the display driver's pending events.
void PumpDisplayEvents();
// Called when `m` is about to be returned by GetMessage/PeekMessage. `remove` is false for
// PM_NOREMOVE. Runs the WH_KEYBOARD / WH_MOUSE chain (HC_ACTION or HC_NOREMOVE); false when
// a hook discarded the message. On removal, also updates the key state, activates a clicked
// window and sends WM_SETCURSOR.
bool AcceptInput(InputMessage& m, bool remove);
// The next press starts afresh: it cannot make a double click with the press before it.
void ForgetLastClick();
// The characters of the key-down most recently taken from the queue, for TranslateMessage.
const std::string* TypedTextOf(const MSG& msg);

}  // namespace win16::user
