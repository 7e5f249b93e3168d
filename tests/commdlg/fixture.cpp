#include "fixture.h"

#include "kernel/modules.h"
#include "support/testenv.h"

namespace cdtest {

HINSTANCE CommDlgTest::instance = 0;

namespace {

testenv::HeadlessDesktop g_environment;
std::string g_resources;
WIN16MODULEINFO g_info;

}  // namespace

void CommDlgTest::SetUpTestSuite() {
  if (instance) return;
  g_resources = testenv::ReadFile(COMMDLG_TEST_RES);
  ASSERT_FALSE(g_resources.empty());
  g_info = testenv::ResourceModule("CDTEST", g_resources);
  instance = win16::RegisterModule(&g_info, "/opt/cdtest/cdtest");
  ASSERT_NE(instance, 0);
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
  wc.lpszClassName = "CdTestMain";
  ASSERT_NE(RegisterClass(&wc), 0);
}

void CommDlgTest::SetUp() {
  main_ = CreateWindow("CdTestMain", "Common dialog tests", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                       20, 20, 640, 480, 0, 0, instance, nullptr);
  ASSERT_NE(main_, 0);
  ShowWindow(main_, SW_SHOWNORMAL);
  UpdateWindow(main_);
  Pump(0);
}

void CommDlgTest::TearDown() {
  StopScript(main_);
  DestroyTopWindows();
}

}  // namespace cdtest
