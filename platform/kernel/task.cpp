// The task of this process (one task per process), its error mode, and Yield.
#include "drivers/host.h"
#include "kernel/handles.h"
#include "win16/kernel.h"

namespace {

struct Task {};
UINT g_errorMode = 0;

}  // namespace

// Made on first use, so that it carries the slot the window station gave this process.
HTASK WINAPI GetCurrentTask(void) {
  static win16::HandleTable<Task> tasks;
  static HTASK current = tasks.Add(std::make_unique<Task>());
  return current;
}

UINT WINAPI SetErrorMode(UINT mode) {
  UINT previous = g_errorMode;
  g_errorMode = mode;
  return previous;
}

// One task per process: other programs run in other processes, so yielding gives the
// processor to them.
void WINAPI Yield(void) { win16::host::YieldProcessor(); }

FARPROC WINAPI MakeProcInstance(FARPROC proc, HINSTANCE) { return proc; }  // flat address space
void WINAPI FreeProcInstance(FARPROC) {}
