// WinMain and the main window, in this process: a quit message queued before WinMain lets its
// loop end at once, leaving the window it built to inspect and to send messages to.
#include "app/app.h"
#include "app/globals.h"
#include "events/eventmsg.h"
#include "inprocess.h"
#include "kernel/modules.h"
#include "programenv.h"
#include "resources/tinko.h"
#include "support/testenv.h"

extern "C" const BYTE tinko_res[];
extern "C" const BYTE tinko_res_end[];

namespace {

using programtest::CaptureDir;
using programtest::ReadSoundLog;

class ShellTest : public programtest::InProcessTest {
 protected:
  static HINSTANCE Instance() {
    static const WIN16MODULEINFO info = {
        "TINKO", tinko_res, size_t(tinko_res_end - tinko_res), NULL, 0, NULL, 0, WinMain, NULL};
    static HINSTANCE instance = win16::RegisterModule(&info, testenv::BinPath("tinko").c_str());
    return instance;
  }
};

TEST_F(ShellTest, StartUpBuildsTheMainWindowAndItsMessagesBehave) {
  HINSTANCE instance = Instance();
  ASSERT_NE(instance, 0);
  PostQuitMessage(0);
  EXPECT_EQ(WinMain(instance, 0, (LPSTR) "", SW_SHOWNORMAL), 0);
  ASSERT_TRUE(IsWindow(g_hwndMain));
  ASSERT_TRUE(IsWindow(g_hwndDlg));
  EXPECT_TRUE(testenv::FileExists(WinFile("tinko.ini")));

  // The class and the window.
  WNDCLASS wc;
  ASSERT_TRUE(GetClassInfo(instance, "TinkoClass", &wc));
  EXPECT_EQ(wc.style, 0);
  EXPECT_EQ(wc.hbrBackground, COLOR_BTNFACE + 1);
  EXPECT_NE(wc.hIcon, 0);
  const LONG frame = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME;
  EXPECT_EQ(GetWindowLong(g_hwndMain, GWL_STYLE) & frame, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  char title[32];
  GetWindowText(g_hwndMain, title, sizeof(title));
  EXPECT_STREQ(title, "Tinko!");

  // The dialog sized the window: its width, its height plus a caption.
  RECT window, dialog;
  GetWindowRect(g_hwndMain, &window);
  GetWindowRect(g_hwndDlg, &dialog);
  EXPECT_EQ(window.right - window.left, dialog.right - dialog.left);
  EXPECT_EQ(window.bottom - window.top,
            dialog.bottom - dialog.top + GetSystemMetrics(SM_CYCAPTION));
  EXPECT_GT(dialog.right - dialog.left, 0);
  EXPECT_STREQ(g_currentSection, "systemsounds");
  EXPECT_EQ(IsDlgButtonChecked(g_hwndDlg, IDC_ENABLE), 1);
  EXPECT_EQ(IsDlgButtonChecked(g_hwndDlg, IDC_HIDEICON), 1);

  // The About item is the last of the system menu, below a separator.
  HMENU menu = GetSystemMenu(g_hwndMain, FALSE);
  int count = GetMenuItemCount(menu);
  ASSERT_GE(count, 2);
  EXPECT_EQ(GetMenuItemID(menu, count - 1), IDM_ABOUT);
  char item[32] = "";
  GetMenuString(menu, IDM_ABOUT, item, sizeof(item), MF_BYCOMMAND);
  EXPECT_STREQ(item, "&About Tinko...");
  EXPECT_TRUE(GetMenuState(menu, count - 2, MF_BYPOSITION) & MF_SEPARATOR);

  // Event messages and a session that goes on are answered with 0 and change nothing.
  sndPlaySound(NULL, 0);
  programtest::ClearSoundLog(CaptureDir());
  for (UINT m = WM_HOOK_FIRST; m <= WM_HOOK_LAST; ++m)
    EXPECT_EQ(SendMessage(g_hwndMain, m, g_hwndMain, 0), 0) << m;
  EXPECT_EQ(SendMessage(g_hwndMain, WM_ENDSESSION, FALSE, 0), 0);
  EXPECT_TRUE(StartedSources(150).empty());
  ASSERT_TRUE(IsWindow(g_hwndMain));

  // Minimize: hidden while HIDEICON is on, an icon otherwise; a second copy's restore works.
  struct Case {
    WORD hideIcon;
    LRESULT result;
    BOOL visible;
  } cases[] = {{1, 1, FALSE}, {0, 0, TRUE}};
  for (const Case& c : cases) {
    g_hideIcon = c.hideIcon;
    EXPECT_EQ(SendMessage(g_hwndMain, WM_SYSCOMMAND, SC_MINIMIZE, 0), c.result) << c.hideIcon;
    EXPECT_TRUE(IsIconic(g_hwndMain)) << c.hideIcon;
    EXPECT_EQ(IsWindowVisible(g_hwndMain), c.visible) << c.hideIcon;
    SendMessage(g_hwndMain, WM_SETREDRAW, TRUE, 0);
    SendMessage(g_hwndMain, WM_SYSCOMMAND, SC_RESTORE, 0);
    ShowWindow(g_hwndMain, SW_RESTORE);
    EXPECT_FALSE(IsIconic(g_hwndMain)) << c.hideIcon;
    EXPECT_TRUE(IsWindowVisible(g_hwndMain)) << c.hideIcon;
  }

  // Closing destroys the window with its dialog and ends the loop.
  SendMessage(g_hwndMain, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(g_hwndMain));
  EXPECT_FALSE(IsWindow(g_hwndDlg));
  MSG msg;
  EXPECT_TRUE(PeekMessage(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
