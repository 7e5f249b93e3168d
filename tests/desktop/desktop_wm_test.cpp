// The real tinko with what modern desktops do: programs that draw their own title bar (a GTK
// header bar), and window managers restarting, being replaced, going away and coming back.
#include "desktop/e2e_fixture.h"

namespace desktoptest {
namespace {

std::string GtkWindow() {
  return std::string(WIN16_SOURCE_DIR) + "/tests/desktop/data/gtkwindow.py";
}

// GTK's header-bar window is an application window like any other; its splash screens,
// fixed-size undecorated windows and pop-ups are not.
TEST_F(DesktopE2E, AWindowDrawingItsOwnTitleBarIsAnApplicationWindow) {
  START_OR_SKIP("openbox");
  WriteIni();
  StartTinko();
  for (const char* kind : {"splash", "fixed", "popup"}) {
    Client({"/usr/bin/python3", GtkWindow(), kind});
    ASSERT_FALSE(x->WaitWindow({"--name", std::string("^") + kind + "$"}).empty()) << kind;
  }
  Client({"/usr/bin/python3", GtkWindow(), "headerbar"});
  std::string id = x->WaitWindow({"--name", "^headerbar$"});
  ASSERT_FALSE(id.empty());
  ASSERT_TRUE(WaitEnded(1)) << Diagnosis();
  Wmctrl({"-i", "-r", id, "-b", "add,maximized_vert,maximized_horz"});
  ASSERT_TRUE(WaitEnded(2)) << Diagnosis();
  Wmctrl({"-i", "-r", id, "-b", "remove,maximized_vert,maximized_horz"});
  ASSERT_TRUE(WaitEnded(3)) << Diagnosis();
  Wmctrl({"-i", "-c", id});
  EXPECT_EQ(PlayedAfterSettling(4), (Keys{"AppOpen", "AppMaximize", "AppUnZoom", "AppClose"}))
      << Diagnosis();
}

class WindowManagerChanges : public DesktopE2E, public testing::WithParamInterface<const char*> {
 protected:
  // Lets any sound a change would wrongly cause come.
  void Settle() { Pause(1000); }
  // Opens an xlogo and returns its window's id once it shows.
  std::string OpenLogo() {
    auto logos = [&] {
      return x->Run({"/usr/bin/xdotool", "search", "--onlyvisible", "--class", "XLogo"});
    };
    std::string before = logos();
    Client({"/usr/bin/xlogo"});
    std::string id;
    testenv::WaitFor(
        [&] {
          std::string now = logos();
          for (size_t at = 0, end; at < now.size(); at = end + 1) {
            end = now.find('\n', at);
            if (end == std::string::npos) end = now.size();
            std::string line = now.substr(at, end - at);
            if (!line.empty() && before.find(line) == std::string::npos) id = line;
          }
          return !id.empty();
        },
        10000);
    return id;
  }
};

INSTANTIATE_TEST_SUITE_P(WindowManagers, WindowManagerChanges, testing::Values("openbox", "icewm"));

// The open windows stay open, silently, through a restart, a replacement by another window
// manager, its exit and a new start; windows opened and closed meanwhile are heard.
TEST_P(WindowManagerChanges, AreSilentForTheWindowsThatStayOpen) {
  std::string wm = GetParam(), other = wm == "openbox" ? "icewm" : "openbox";
  START_OR_SKIP(wm);
  WriteIni();
  StartTinko();
  std::string first = OpenLogo();
  ASSERT_FALSE(first.empty());
  Pause(600);
  Wmctrl({"-i", "-r", first, "-b", "add,maximized_vert,maximized_horz"});
  ASSERT_TRUE(testenv::WaitFor([&] { return Count("AppMaximize") == 1; }, 3000)) << Diagnosis();

  if (wm == "openbox") {
    // The restarted openbox may get its check window's old id back: there is nothing to wait
    // for but its name.
    x->Run({"/usr/bin/openbox", "--restart"});
    Pause(1000);
    ASSERT_TRUE(testenv::WaitFor([&] { return !x->WindowManagerName().empty(); }, 10000));
  } else {
    ASSERT_TRUE(x->StartWindowManager(wm, {"--replace"}));
  }
  Settle();
  ASSERT_TRUE(x->StartWindowManager(other, {"--replace"}));
  Settle();
  x->StopWindowManager();
  ASSERT_TRUE(testenv::WaitFor([&] { return x->WindowManagerName().empty(); }, 5000));
  Settle();
  EXPECT_EQ(Played(), (Keys{"AppOpen", "AppMaximize"})) << Diagnosis();

  // No window manager: a window opens with its first map and closes with its destruction.
  std::string second = OpenLogo();
  ASSERT_FALSE(second.empty());
  ASSERT_TRUE(testenv::WaitFor([&] { return Heard("AppOpen") == 2; }, 3000)) << Diagnosis();
  Pause(100);
  testenv::Signal(clients.back(), SIGTERM);
  ASSERT_TRUE(testenv::WaitFor([&] { return Heard("AppClose") == 1; }, 3000)) << Diagnosis();
  Pause(100);  // the sound ends

  ASSERT_TRUE(x->StartWindowManager(wm));
  Settle();
  std::string third = OpenLogo();
  ASSERT_FALSE(third.empty());
  ASSERT_TRUE(testenv::WaitFor([&] { return Heard("AppOpen") == 3; }, 3000)) << Diagnosis();
  Pause(300);
  Wmctrl({"-i", "-c", third});
  Pause(300);
  Wmctrl({"-i", "-c", first});
  EXPECT_EQ(PlayedAfterSettling(7), (Keys{"AppOpen", "AppMaximize", "AppOpen", "AppClose",
                                          "AppOpen", "AppClose", "AppClose"}))
      << Diagnosis();
}

}  // namespace
}  // namespace desktoptest
