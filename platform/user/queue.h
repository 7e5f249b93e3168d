// The message queue of this task: posted messages, input messages, the quit flag and timers.
#pragma once
#include <string>

#include "user/window.h"

namespace win16::user {

// An input message waiting in the queue: mouse messages already hit-tested (client or
// non-client), key messages with the characters the host typed with them.
struct InputMessage {
  MSG msg{};
  UINT hit = HTCLIENT;
  std::string text;       // key downs: the characters typed (UTF-8)
  bool coalesce = false;  // a host mouse move: replaces an unread move of the same window
};

void QueueInput(InputMessage m);
// The newest queued key-down, to attach typed text to; nullptr when none waits.
InputMessage* LastQueuedKeyDown();
// Drops everything queued for a window that is going away (messages, timers).
void ForgetWindowMessages(HWND hwnd);

// The tick count (milliseconds since an arbitrary start, 32 bits).
DWORD Ticks();
// Where the mouse was last seen, screen coordinates.
POINT LastCursorPos();
void SetLastCursorPos(POINT p);

}  // namespace win16::user
