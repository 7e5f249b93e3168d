// The sound file list filled from a directory of 10,000 wave files (redrawing off, as the
// dialog fills it), and selecting another event whose file lies in that directory: a prefix
// search, no refill. The "refills" counter shows how many selections rebuilt the list.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/app.h"
#include "app/globals.h"
#include "dialog/browser.h"
#include "dialog/chisel.h"
#include "dialog/maindlg.h"
#include "kernel/modules.h"
#include "resources/tinko.h"

extern "C" const BYTE tinko_res[];
extern "C" const BYTE tinko_res_end[];

namespace {

constexpr int kFiles = 10000;

struct Setup {
  std::string dir, sounds;
  HWND dlg = 0;

  Setup() {
    char tmpl[] = "/tmp/tinko-browser-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    sounds = dir + "/sounds";
    std::filesystem::create_directories(sounds);
    std::filesystem::create_directories(dir + "/win");
    setenv("WIN16_WINDIR", (dir + "/win").c_str(), 1);
    setenv("WIN16_AUDIO", "null", 1);
    setenv("WIN16_DISPLAY", "headless", 1);
    for (int i = 0; i < kFiles; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "/tone%05d.wav", i);
      std::ofstream(sounds + name);
    }
    std::ofstream(dir + "/win/tinko.ini")
        << "[systemsounds]\nSystemStart=" << sounds << "/tone00001.wav\nSystemExit=" << sounds
        << "/tone09998.wav\n";
    static const WIN16MODULEINFO info = {
        "TINKO", tinko_res, size_t(tinko_res_end - tinko_res), NULL, 0, NULL, 0, WinMain, NULL};
    g_hInstance = win16::RegisterModule(&info, "/opt/tinko/tinko");
    lstrcpy(g_iniPath, "tinko.ini");
    g_hwndMain = CreateWindow("Static", "Tinko!", WS_CAPTION | WS_VISIBLE, 0, 0, 0, 0, NULL, NULL,
                              g_hInstance, NULL);
    CreateChiselObjects();
    dlg = g_hwndDlg = CreateDialog(g_hInstance, "MAINDLG", g_hwndMain, (DLGPROC)MainDlgProc);
    ShowWindow(dlg, SW_SHOW);
    // The null driver has no output: count a device, so that wave files are listed.
    g_waveDevices = 1;
  }
  ~Setup() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  HWND List() const { return GetDlgItem(dlg, IDC_FILELIST); }
};

Setup& TheSetup() {
  static Setup setup;
  return setup;
}

void BM_ListTenThousandSoundFiles(benchmark::State& state) {
  Setup& s = TheSetup();
  char path[TEXTSIZE];
  for (auto _ : state) {
    state.PauseTiming();
    SendMessage(s.List(), LB_RESETCONTENT, 0, 0);  // an empty list is always filled
    lstrcpy(path, s.sounds.c_str());
    state.ResumeTiming();
    FillSoundFileList(s.dlg, path);
  }
  state.counters["items"] = double(SendMessage(s.List(), LB_GETCOUNT, 0, 0));
}
BENCHMARK(BM_ListTenThousandSoundFiles)->Unit(benchmark::kMillisecond);

void BM_SelectAnotherEventInTheListedDirectory(benchmark::State& state) {
  Setup& s = TheSetup();
  lstrcpy(g_currentSection, "systemsounds");
  ShowAssignedSound(s.dlg, 0);
  // A refill empties the list and with it this mark.
  SendMessage(s.List(), LB_SETITEMDATA, 0, 0x5EED);
  int refills = 0, index = 0;
  for (auto _ : state) {
    index ^= 1;
    SendDlgItemMessage(s.dlg, IDC_EVENTLIST, LB_SETCURSEL, WPARAM(index), 0);
    ShowAssignedSound(s.dlg, -1);
    if (SendMessage(s.List(), LB_GETITEMDATA, 0, 0) != 0x5EED) {
      ++refills;
      SendMessage(s.List(), LB_SETITEMDATA, 0, 0x5EED);
    }
  }
  state.counters["refills"] = refills;
  state.counters["items"] = double(SendMessage(s.List(), LB_GETCOUNT, 0, 0));
}
BENCHMARK(BM_SelectAnotherEventInTheListedDirectory)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
