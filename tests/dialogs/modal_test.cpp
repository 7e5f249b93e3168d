#include "dialog_fixture.h"
#include "user/inject.h"

namespace dlgtest {
namespace {

using Modal = DialogTest;

void PressKey(UINT vk) {
  win16::user::InjectKey(vk, true);
  win16::user::InjectKey(vk, false);
}

// How the box is closed, and what DialogBox then returns.
TEST_F(Modal, DialogBoxRunsUntilEndDialogAndReturnsItsValue) {
  struct Case {
    const char* what;
    std::function<void(HWND)> close;
    int result;
  } cases[] = {
      {"Enter on OK", [](HWND) { PressKey(VK_RETURN); }, 7},
      {"Esc", [](HWND) { PressKey(VK_ESCAPE); }, 9},
      {"system-menu Close", [](HWND dlg) { PostMessage(dlg, WM_SYSCOMMAND, SC_CLOSE, 0); }, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool ownerEnabled = true;
    HWND box = 0;
    int focusId = 0;
    POINT clientAt{};
    onMessage = [&](HWND dlg, UINT message, WPARAM wParam, LPARAM) {
      if (message == WM_INITDIALOG) PostMessage(dlg, WM_USER + 1, 0, 0);
      if (message == WM_USER + 1) {
        box = dlg;
        ownerEnabled = IsWindowEnabled(main_);
        focusId = GetDlgCtrlID(GetFocus());
        ClientToScreen(dlg, &clientAt);
        if (c.result == 7) win16::user::SaveWindowPng(dlg, DIALOGS_TEST_OUT "/box.png");
        c.close(dlg);
        return true;
      }
      if (message == WM_COMMAND) {
        EndDialog(dlg, wParam == IDOK ? 7 : 9);
        return true;
      }
      return false;
    };
    EXPECT_EQ(DialogBox(instance, "BOX", main_, DlgProc), c.result);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(main_));
    EXPECT_FALSE(IsWindow(box));
    EXPECT_EQ(focusId, IDOK);
    // Placed at 6,18 dialog units from the owner's client area.
    POINT mainAt{0, 0};
    ClientToScreen(main_, &mainAt);
    EXPECT_GT(clientAt.x, mainAt.x);
    EXPECT_GT(clientAt.y, mainAt.y);
  }
}

TEST_F(Modal, EndDialogDuringInitDialogReturnsAtOnce) {
  onMessage = [](HWND dlg, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return false;
    EndDialog(dlg, 42);
    return true;
  };
  EXPECT_EQ(DialogBoxParam(instance, "BOX", main_, DlgProc, 5), 42);
  EXPECT_TRUE(TopDialogs().empty());
}

// The icon control answers STM_GETICON with the shared system icon; Enter picks the default.
TEST_F(Modal, MessageBoxIconsButtonsAndResult) {
  struct Case {
    UINT type;
    LPCSTR icon;  // nullptr: no icon control
    int result;
    int buttons;
  } cases[] = {
      {MB_OK | MB_ICONHAND, IDI_HAND, IDOK, 1},
      {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, IDI_QUESTION, IDNO, 2},
      {MB_OKCANCEL | MB_ICONEXCLAMATION, IDI_EXCLAMATION, IDOK, 2},
      {MB_RETRYCANCEL | MB_ICONASTERISK | MB_DEFBUTTON2, IDI_ASTERISK, IDCANCEL, 2},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, nullptr, IDIGNORE, 3},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    HICON shown = 0;
    int iconControls = 0, buttons = 0;
    onPosted = [&] {
      std::vector<HWND> boxes = TopDialogs();
      ASSERT_EQ(boxes.size(), 1u);
      for (HWND w = GetWindow(boxes[0], GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        char cls[16] = {};
        GetClassName(w, cls, sizeof cls);
        if (std::string(cls) == "Button") ++buttons;
        if (std::string(cls) == "Static" && (GetWindowLong(w, GWL_STYLE) & 0x1F) == SS_ICON) {
          ++iconControls;
          shown = HICON(SendMessage(w, STM_GETICON, 0, 0));
        }
      }
      if (first) win16::user::SaveWindowPng(boxes[0], DIALOGS_TEST_OUT "/messagebox.png");
      first = false;
      PressKey(VK_RETURN);
    };
    PostMessage(main_, kMainPosted, 0, 0);
    EXPECT_EQ(MessageBox(main_, "Something happened that you should know about.", "Test", c.type),
              c.result);
    EXPECT_EQ(buttons, c.buttons);
    EXPECT_EQ(iconControls, c.icon ? 1 : 0);
    if (c.icon) {
      EXPECT_EQ(shown, LoadIcon(0, c.icon));
    }
    EXPECT_TRUE(IsWindowEnabled(main_));
  }
}

TEST_F(Modal, EscClosesAnOkBoxButNotAYesNoBox) {
  onPosted = [] { PressKey(VK_ESCAPE); };
  PostMessage(main_, kMainPosted, 0, 0);
  EXPECT_EQ(MessageBox(main_, "text", "Test", MB_OK), IDOK);
  onPosted = [this] {
    PressKey(VK_ESCAPE);  // ignored
    onPosted = [] { PressKey('N'); };
    PostMessage(main_, kMainPosted, 0, 0);
  };
  PostMessage(main_, kMainPosted, 0, 0);
  EXPECT_EQ(MessageBox(main_, "text", "Test", MB_YESNO), IDNO);
}

}  // namespace
}  // namespace dlgtest
