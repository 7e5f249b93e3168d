// Hook chains, one per hook type, newest first. A task of NULL makes a hook system-wide: it is
// offered on the window station, and every process's CallHook relays its calls there.
// CallHook is the one place where a chain is entered.
#include "user/hooks.h"

#include <algorithm>
#include <vector>

#include "kernel/handles.h"
#include "kernel/trace.h"
#include "user/foreign.h"
#include "user/hookrelay.h"
#include "win16/kernel.h"
#include "win16/user.h"

namespace win16::user {

namespace {

constexpr int kFirstHook = WH_MSGFILTER;
constexpr int kLastHook = WH_SHELL;

struct Hook {
  HHOOK handle;
  HOOKPROC proc;
  HINSTANCE instance;
  HTASK task;
};

std::vector<Hook> g_chains[kLastHook - kFirstHook + 1];
WORD g_nextHook = 1;

std::vector<Hook>* Chain(int idHook) {
  if (idHook < kFirstHook || idHook > kLastHook) return nullptr;
  return &g_chains[idHook - kFirstHook];
}

// The chain a hook handle belongs to and its position there.
bool Locate(HHOOK hook, std::vector<Hook>** chain, size_t* index) {
  for (auto& c : g_chains)
    for (size_t i = 0; i < c.size(); ++i)
      if (c[i].handle == hook) {
        *chain = &c;
        *index = i;
        return true;
      }
  return false;
}

LRESULT Run(const Hook& h, int idHook, int code, WPARAM wParam, LPARAM lParam) {
  WIN16_TRACE(Hook, "hook %d code %d w %04x l %08lx", idHook, code, wParam, long(lParam));
  return h.proc(code, wParam, lParam);
}

// This process's own chain, also what a call relayed from another process runs.
// FIXME: a relayed call also reaches this task's task-specific hooks.
LRESULT RunLocalChain(int idHook, int code, WPARAM wParam, LPARAM lParam) {
  std::vector<Hook>* chain = Chain(idHook);
  if (!chain || chain->empty()) return 0;
  Hook first = chain->front();
  return Run(first, idHook, code, wParam, lParam);
}

bool HasSystemHook(int idHook) {
  std::vector<Hook>* chain = Chain(idHook);
  return chain && std::any_of(chain->begin(), chain->end(), [](const Hook& h) { return !h.task; });
}

// The desktop driver runs while this process holds a system-wide hook that hears the desktop.
void FollowDesktop() {
  FollowForeignDesktop(HasSystemHook(WH_CBT) || HasSystemHook(WH_KEYBOARD) ||
                       HasSystemHook(WH_MOUSE));
}

}  // namespace

LRESULT CallLocalHook(int idHook, int code, WPARAM wParam, LPARAM lParam) {
  return RunLocalChain(idHook, code, wParam, lParam);
}

LRESULT CallHook(int idHook, int code, WPARAM wParam, LPARAM lParam) {
  LRESULT local = RunLocalChain(idHook, code, wParam, lParam);
  // Every process's system-wide hooks hear the event once, whatever this chain answered.
  LRESULT remote = RelayHook(idHook, code, wParam, lParam);
  return local ? local : remote;
}

}  // namespace win16::user

using namespace win16::user;

HHOOK WINAPI SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE instance, HTASK task) {
  std::vector<Hook>* chain = Chain(idHook);
  if (!chain || !proc) return 0;
  HHOOK handle = (HHOOK(win16::ThisSlot()) << 16) | g_nextHook;
  if (++g_nextHook == 0) g_nextHook = 1;
  chain->insert(chain->begin(), Hook{handle, proc, instance, task});
  if (!task) {
    OfferHook(idHook, true, RunLocalChain);
    FollowDesktop();
  }
  return handle;
}

BOOL WINAPI UnhookWindowsHookEx(HHOOK hook) {
  std::vector<Hook>* chain;
  size_t index;
  if (!hook || !Locate(hook, &chain, &index)) return FALSE;
  int idHook = int(chain - g_chains) + kFirstHook;
  chain->erase(chain->begin() + long(index));
  if (!HasSystemHook(idHook)) OfferHook(idHook, false, RunLocalChain);
  FollowDesktop();
  return TRUE;
}

LRESULT WINAPI CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  std::vector<Hook>* chain;
  size_t index;
  if (!Locate(hook, &chain, &index) || index + 1 >= chain->size()) return 0;
  Hook next = (*chain)[index + 1];
  return Run(next, int(chain - g_chains) + kFirstHook, code, wParam, lParam);
}
