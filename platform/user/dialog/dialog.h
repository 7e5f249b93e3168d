// The dialog manager's insides: templates, the dialog class and its per-window state, focus
// and the default push button.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "win16/gdi.h"
#include "win16/user.h"

namespace win16::user::dialog {

constexpr const char* kClassName = "#32770";

struct ItemTemplate {
  DWORD style = 0, exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  int id = 0;
  std::string className;
  std::string text;           // "#150" when the template names a resource by number
  std::vector<uint8_t> data;  // creation data, passed to the control's WM_CREATE
};

struct DialogTemplate {
  DWORD style = 0, exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::string menu, className, caption;
  int pointSize = 0;  // with DS_SETFONT
  std::string face;
  std::vector<ItemTemplate> items;
  bool inPixels = false;  // sizes already in pixels (message boxes)
};

// Parses a DLGTEMPLATE or DLGTEMPLATEEX as the resource compiler writes it. False when the
// bytes are malformed.
bool ParseTemplate(const uint8_t* data, size_t size, DialogTemplate* out);

// Creates the dialog and its controls and runs WM_INITDIALOG; 0 on failure.
HWND Create(HINSTANCE instance, const DialogTemplate& t, HWND parent, DLGPROC proc, LPARAM param,
            bool modal);
// Runs a modal dialog made by Create until EndDialog; returns its result, -1 on failure.
int RunModal(HWND dlg, HWND owner);
// The window a modal dialog of `parent` is owned by: its top-level window.
HWND ModalOwner(HWND parent);

// Dialog units to pixels for the font's average character width and height.
struct BaseUnits {
  int x = 8, y = 16;
};
BaseUnits UnitsOfFont(HFONT font);
// value * unit / per, rounded as MulDiv rounds: dialog units to pixels.
int ScaleUnits(int value, int unit, int per);
// The font a DS_SETFONT template asks for (0 without one); the caller owns it.
HFONT CreateTemplateFont(const DialogTemplate& t);
BaseUnits SystemUnits();

struct State {
  DLGPROC proc = nullptr;
  HFONT font = 0;
  bool ownsFont = false;
  BaseUnits units;
  int defId = 0;  // 0: none set with DM_SETDEFID
  HWND savedFocus = 0;
  bool modal = false;
  bool ended = false;
  int result = 0;
};
State* StateOf(HWND dlg);
WNDPROC DialogWndProc();

// Moves the focus to a control the way the dialog manager does: the default push button
// follows it, and an edit gets all its text selected.
void SetDlgFocus(HWND dlg, HWND ctl);
// Gives the heavy border to the focused push button, else to the default button.
void MarkDefaultButton(HWND dlg, State& s, HWND focus);
// The first control that takes the focus by Tab, or 0.
HWND FirstTabItem(HWND dlg);
// The control's dialog if it is a direct child of one, else 0.
HWND DialogOf(HWND ctl);

}  // namespace win16::user::dialog

namespace win16::user::dialog {
// The state Create makes is attached by the first DefDlgProc call of the new window.
void SetPending(std::unique_ptr<State> state);
void AttachPending(HWND dlg);
}  // namespace win16::user::dialog
