// System-wide hooks across processes: one desktop for every program on the platform. A process
// that holds a system-wide hook offers it on the window station; a hook call in any other
// process is relayed there and waits for the answer, serving the station meanwhile, so the
// hook procedure can still read the window the call is about.
#pragma once
#include <string>

#include "win16/wintypes.h"

namespace win16::user {

// Runs this process's own chain of `idHook`; what a relayed call ends in.
using LocalHookChain = LRESULT (*)(int idHook, int code, WPARAM wParam, LPARAM lParam);

// Tells the station whether this process holds a system-wide hook of type `idHook`.
void OfferHook(int idHook, bool offered, LocalHookChain chain);

// Calls the system-wide hooks of `idHook` that other processes hold, one process after the
// other until one answers non-zero; returns that answer, or 0. A pointer in lParam (the
// creation data and new rectangle of a CBT call, the mouse data) travels as a copy: the
// receiving chain sees a pointer to its own copy, valid while it runs.
LRESULT RelayHook(int idHook, int code, WPARAM wParam, LPARAM lParam);

// The request for one hook call, and running it (exposed for tests and fuzzing).
std::string EncodeHookCall(int idHook, int code, WPARAM wParam, LPARAM lParam);
bool RunHookCall(const std::string& payload, LocalHookChain chain, LRESULT* result);

}  // namespace win16::user
