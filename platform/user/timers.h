// Timers of this task: WM_TIMER is synthesized when one is due, never queued twice.
#pragma once
#include "win16/user.h"

namespace win16::user {

// Milliseconds until the next timer is due (0: one is due now), -1 without timers.
int MsUntilNextTimer();
// Fills *msg with WM_TIMER for a due timer of `hwnd` (0: any); with `remove` the timer is
// rescheduled from now.
bool TakeDueTimer(HWND hwnd, bool remove, MSG* msg);
void KillWindowTimers(HWND hwnd);

}  // namespace win16::user
