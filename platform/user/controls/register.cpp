#include "user/controls/controls.h"
#include "user/controls/procs.h"
#include "user/dialog/dialog.h"

namespace win16::user {

void RegisterSystemClasses() {
  struct Class {
    const char* name;
    WNDPROC proc;
    UINT style;
    int extra;
    LPCSTR cursor;
  };
  const Class classes[] = {
      {"Button", controls::ButtonWndProc(), CS_DBLCLKS, 0, IDC_ARROW},
      {"Static", controls::StaticWndProc(), 0, 0, IDC_ARROW},
      {"ListBox", controls::ListBoxWndProc(), CS_DBLCLKS, 0, IDC_ARROW},
      {"Edit", controls::EditWndProc(), CS_DBLCLKS, 0, IDC_IBEAM},
      {"ComboBox", controls::ComboBoxWndProc(), CS_DBLCLKS, 0, IDC_ARROW},
      {dialog::kClassName, dialog::DialogWndProc(), CS_SAVEBITS, DLGWINDOWEXTRA, IDC_ARROW},
  };
  for (const Class& c : classes) {
    WNDCLASS wc{};
    wc.style = c.style | CS_GLOBALCLASS;
    wc.lpfnWndProc = c.proc;
    wc.cbWndExtra = c.extra;
    wc.hCursor = LoadCursor(0, c.cursor);
    wc.lpszClassName = c.name;
    RegisterClass(&wc);
  }
}

}  // namespace win16::user
