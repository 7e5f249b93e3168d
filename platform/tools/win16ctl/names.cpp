#include "names.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "windows.h"

namespace win16ctl {

namespace {

struct Name {
  const char* name;
  int64_t value;
};

#define N(x) \
  { #x, int64_t(x) }
const Name kNames[] = {
    N(WM_NULL),
    N(WM_CREATE),
    N(WM_DESTROY),
    N(WM_MOVE),
    N(WM_SIZE),
    N(WM_ACTIVATE),
    N(WM_SETFOCUS),
    N(WM_KILLFOCUS),
    N(WM_ENABLE),
    N(WM_SETREDRAW),
    N(WM_SETTEXT),
    N(WM_GETTEXTLENGTH),
    N(WM_PAINT),
    N(WM_CLOSE),
    N(WM_QUERYENDSESSION),
    N(WM_QUIT),
    N(WM_QUERYOPEN),
    N(WM_ENDSESSION),
    N(WM_SHOWWINDOW),
    N(WM_ACTIVATEAPP),
    N(WM_TIMER),
    N(WM_KEYDOWN),
    N(WM_KEYUP),
    N(WM_CHAR),
    N(WM_SYSKEYDOWN),
    N(WM_SYSKEYUP),
    N(WM_SYSCHAR),
    N(WM_INITDIALOG),
    N(WM_COMMAND),
    N(WM_SYSCOMMAND),
    N(WM_HSCROLL),
    N(WM_VSCROLL),
    N(WM_MOUSEMOVE),
    N(WM_LBUTTONDOWN),
    N(WM_LBUTTONUP),
    N(WM_LBUTTONDBLCLK),
    N(WM_RBUTTONDOWN),
    N(WM_RBUTTONUP),
    N(WM_MBUTTONDOWN),
    N(WM_MBUTTONUP),
    N(WM_USER),
    N(SC_SIZE),
    N(SC_MOVE),
    N(SC_MINIMIZE),
    N(SC_MAXIMIZE),
    N(SC_NEXTWINDOW),
    N(SC_PREVWINDOW),
    N(SC_CLOSE),
    N(SC_KEYMENU),
    N(SC_RESTORE),
    N(SC_TASKLIST),
    N(SC_ICON),
    N(SC_ZOOM),
    N(SW_HIDE),
    N(SW_SHOWNORMAL),
    N(SW_NORMAL),
    N(SW_SHOWMINIMIZED),
    N(SW_SHOWMAXIMIZED),
    N(SW_MAXIMIZE),
    N(SW_SHOWNOACTIVATE),
    N(SW_SHOW),
    N(SW_MINIMIZE),
    N(SW_SHOWMINNOACTIVE),
    N(SW_SHOWNA),
    N(SW_RESTORE),
    N(VK_BACK),
    N(VK_TAB),
    N(VK_RETURN),
    N(VK_SHIFT),
    N(VK_CONTROL),
    N(VK_MENU),
    N(VK_ESCAPE),
    N(VK_SPACE),
    N(VK_PRIOR),
    N(VK_NEXT),
    N(VK_END),
    N(VK_HOME),
    N(VK_LEFT),
    N(VK_UP),
    N(VK_RIGHT),
    N(VK_DOWN),
    N(VK_INSERT),
    N(VK_DELETE),
    N(VK_F1),
    N(VK_F10),
    N(VK_F12),
    N(BN_CLICKED),
    N(BN_DOUBLECLICKED),
    N(IDOK),
    N(IDCANCEL),
    N(TRUE),
    N(FALSE),
};
#undef N

bool SameName(const char* a, const std::string& b) {
  if (strlen(a) != b.size()) return false;
  for (size_t i = 0; i < b.size(); ++i)
    if (toupper(uint8_t(a[i])) != toupper(uint8_t(b[i]))) return false;
  return true;
}

}  // namespace

std::optional<int64_t> ParseNumber(const std::string& token) {
  if (token.empty()) return std::nullopt;
  if (isdigit(uint8_t(token[0])) || token[0] == '-') {
    errno = 0;
    char* end = nullptr;
    bool hex = token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X');
    long long v = strtoll(token.c_str(), &end, hex ? 16 : 10);
    if (errno || !end || *end || v < INT32_MIN || v > UINT32_MAX) return std::nullopt;
    return v;
  }
  for (const Name& n : kNames)
    if (SameName(n.name, token)) return n.value;
  // Function keys VK_F1..VK_F24 follow each other.
  if (token.size() >= 5 && SameName("VK_F", token.substr(0, 4)) && isdigit(uint8_t(token[4]))) {
    int n = atoi(token.c_str() + 4);
    if (n >= 1 && n <= 24 && token.find_first_not_of("0123456789", 4) == std::string::npos)
      return VK_F1 + n - 1;
  }
  // A letter or digit key by its character, as VK_A..VK_Z and VK_0..VK_9 are.
  if (token.size() == 4 && SameName("VK_", token.substr(0, 3)) && isalnum(uint8_t(token[3])))
    return toupper(uint8_t(token[3]));
  return std::nullopt;
}

}  // namespace win16ctl
