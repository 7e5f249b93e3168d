// The hook relay: a hook call becomes a station request to each process offering that hook
// type. The payload is binary: the call's numbers, then a copy of what a pointer lParam points
// at, since the pointer means nothing in another process.
#include "user/hookrelay.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "drivers/host.h"
#include "kernel/trace.h"
#include "station/station.h"
#include "win16/user.h"

namespace win16::user {

namespace {

constexpr int kFirstHook = WH_MSGFILTER;
constexpr int kLastHook = WH_SHELL;
// One marker service per hook type, so a caller asks only the processes holding that type.
constexpr uint8_t kMarkerBase = 0x40;
// Who offers what is read from the station's slot files; re-read at most this often.
constexpr uint64_t kOfferCacheMs = 100;

enum class Carried : uint8_t { None, Mouse, Rect, Create };

LocalHookChain g_chain;
unsigned g_offered;  // bit per hook type

uint8_t MarkerOf(int idHook) { return uint8_t(kMarkerBase + (idHook - kFirstHook)); }

Carried CarriedBy(int idHook, int code) {
  if (idHook == WH_MOUSE) return Carried::Mouse;
  if (idHook == WH_CBT && code == HCBT_MOVESIZE) return Carried::Rect;
  if (idHook == WH_CBT && code == HCBT_CREATEWND) return Carried::Create;
  return Carried::None;
}

template <typename T>
void Put(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void PutText(std::string& out, LPCSTR text) {
  if (text && (uintptr_t(text) >> 16) != 0) out.append(text, strnlen(text, 255));
  out += '\0';
}

class Reader {
 public:
  explicit Reader(const std::string& data) : data_(data) {}
  template <typename T>
  bool Get(T* value) {
    if (data_.size() - at_ < sizeof *value) return false;
    memcpy(value, data_.data() + at_, sizeof *value);
    at_ += sizeof *value;
    return true;
  }
  bool GetText(std::string* text) {
    size_t end = data_.find('\0', at_);
    if (end == std::string::npos) return false;
    *text = data_.substr(at_, end - at_);
    at_ = end + 1;
    return true;
  }

 private:
  const std::string& data_;
  size_t at_ = 0;
};

// The creation data as it travels: the numbers of CREATESTRUCT and its two texts. A class
// given as an atom travels as its number with an empty name.
struct CreateNumbers {
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy, cx, y, x;
  LONG style;
  DWORD dwExStyle;
  WORD classAtom;
  HWND hwndInsertAfter;
};

void PutCarried(std::string& out, Carried carried, LPARAM lParam) {
  if (!lParam) return;
  switch (carried) {
    case Carried::None: break;
    case Carried::Mouse: Put(out, *reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam)); break;
    case Carried::Rect: Put(out, *reinterpret_cast<const RECT*>(lParam)); break;
    case Carried::Create: {
      const auto* cbt = reinterpret_cast<const CBT_CREATEWND*>(lParam);
      const CREATESTRUCT* cs = cbt->lpcs;
      if (!cs) return;
      bool atom = (uintptr_t(cs->lpszClass) >> 16) == 0;
      CreateNumbers n{cs->hInstance,
                      cs->hMenu,
                      cs->hwndParent,
                      cs->cy,
                      cs->cx,
                      cs->y,
                      cs->x,
                      cs->style,
                      cs->dwExStyle,
                      WORD(atom ? uintptr_t(cs->lpszClass) : 0),
                      cbt->hwndInsertAfter};
      Put(out, n);
      PutText(out, cs->lpszName);
      PutText(out, atom ? nullptr : cs->lpszClass);
      break;
    }
  }
}

void Serve(const std::string& payload, std::string* answer) {
  LRESULT result = 0;
  if (g_chain && RunHookCall(payload, g_chain, &result)) *answer = std::to_string(long(result));
}

}  // namespace

std::string EncodeHookCall(int idHook, int code, WPARAM wParam, LPARAM lParam) {
  std::string out;
  Carried carried = CarriedBy(idHook, code);
  Put(out, int32_t(idHook));
  Put(out, int32_t(code));
  Put(out, wParam);
  Put(out, int64_t(lParam));
  Put(out, uint8_t(lParam && carried != Carried::None ? carried : Carried::None));
  PutCarried(out, carried, lParam);
  return out;
}

bool RunHookCall(const std::string& payload, LocalHookChain chain, LRESULT* result) {
  Reader in(payload);
  int32_t idHook, code;
  WPARAM wParam;
  int64_t lParam;
  uint8_t carried;
  if (!in.Get(&idHook) || !in.Get(&code) || !in.Get(&wParam) || !in.Get(&lParam) ||
      !in.Get(&carried) || idHook < kFirstHook || idHook > kLastHook)
    return false;
  // The receiving chain gets pointers to copies that live for the call.
  MOUSEHOOKSTRUCT mouse;
  RECT rect;
  CreateNumbers numbers;
  std::string name, className;
  CREATESTRUCT cs;
  CBT_CREATEWND cbt;
  LPARAM local = LPARAM(lParam);
  switch (Carried(carried)) {
    case Carried::None: break;
    case Carried::Mouse:
      if (!in.Get(&mouse)) return false;
      local = LPARAM(&mouse);
      break;
    case Carried::Rect:
      if (!in.Get(&rect)) return false;
      local = LPARAM(&rect);
      break;
    case Carried::Create:
      if (!in.Get(&numbers) || !in.GetText(&name) || !in.GetText(&className)) return false;
      cs = CREATESTRUCT{nullptr,
                        numbers.hInstance,
                        numbers.hMenu,
                        numbers.hwndParent,
                        numbers.cy,
                        numbers.cx,
                        numbers.y,
                        numbers.x,
                        numbers.style,
                        name.c_str(),
                        numbers.classAtom ? MAKEINTRESOURCE(numbers.classAtom) : className.c_str(),
                        numbers.dwExStyle};
      cbt = CBT_CREATEWND{&cs, numbers.hwndInsertAfter};
      local = LPARAM(&cbt);
      break;
    default: return false;
  }
  *result = chain(idHook, code, wParam, local);
  return true;
}

void OfferHook(int idHook, bool offered, LocalHookChain chain) {
  if (idHook < kFirstHook || idHook > kLastHook) return;
  unsigned bit = 1u << (idHook - kFirstHook);
  if (offered == ((g_offered & bit) != 0)) return;
  g_chain = chain;
  if (idHook == WH_CBT) {
    // A process that ends without destroying its windows: its windows go for our hooks.
    if (offered)
      station::WatchDepartures([](HWND hwnd) {
        if (g_chain) g_chain(WH_CBT, HCBT_DESTROYWND, WPARAM(hwnd), 0);
      });
    else
      station::StopWatchingDepartures();
  }
  if (offered) {
    if (!g_offered)
      station::RegisterService(station::kHookService, [](const std::string& payload) {
        std::string answer;
        Serve(payload, &answer);
        return answer;
      });
    g_offered |= bit;
    station::RegisterService(MarkerOf(idHook), [](const std::string&) { return std::string(); });
  } else {
    g_offered &= ~bit;
    station::UnregisterService(MarkerOf(idHook));
    if (!g_offered) station::UnregisterService(station::kHookService);
  }
}

LRESULT RelayHook(int idHook, int code, WPARAM wParam, LPARAM lParam) {
  if (idHook < kFirstHook || idHook > kLastHook) return 0;
  static std::vector<unsigned> offering[kLastHook - kFirstHook + 1];
  static uint64_t readAt[kLastHook - kFirstHook + 1];
  int index = idHook - kFirstHook;
  uint64_t now = host::MonotonicMs();
  if (readAt[index] == 0 || now - readAt[index] >= kOfferCacheMs) {
    offering[index] = station::SlotsOffering(MarkerOf(idHook));
    readAt[index] = now;
  }
  if (offering[index].empty()) return 0;
  std::string payload = EncodeHookCall(idHook, code, wParam, lParam);
  std::vector<unsigned> slots = offering[index];  // a nested call may refresh the cache
  for (unsigned slot : slots) {
    std::string answer;
    // A hung holder must not freeze every program: stop waiting for it after a moment.
    if (!station::Ask(slot, station::kHookService, payload, &answer, station::kSendTimeoutMs,
                      station::kHangCheckMs) ||
        answer.empty())
      continue;
    LRESULT result = LRESULT(strtol(answer.c_str(), nullptr, 10));
    WIN16_TRACE(Hook, "relayed hook %d code %d to slot %u: %ld", idHook, code, slot, long(result));
    if (result) return result;
  }
  return 0;
}

}  // namespace win16::user
