// The settings file: where it is found, the presence test, the defaults and the switches.
#include <unistd.h>

#include <climits>
#include <string>

#include "app/globals.h"
#include "inprocess.h"
#include "programenv.h"
#include "settings/settings.h"
#include "support/testenv.h"

namespace {

using programtest::InProcessTest;

std::string Read(const char* section, const char* key, const char* def = "?") {
  char buffer[256];
  GetPrivateProfileString(section, key, def, buffer, sizeof(buffer), g_iniPath);
  return buffer;
}

class SettingsTest : public InProcessTest {};

TEST_F(SettingsTest, LocateUsesBareNameWhenNoFileExists) {
  LocateSettingsFile();
  EXPECT_STREQ(g_iniPath, "tinko.ini");
}

TEST_F(SettingsTest, LocateFindsTheFileInTheWindowsDirectory) {
  WriteIni("[Settings]\n");
  LocateSettingsFile();
  EXPECT_STREQ(g_iniPath, WinFile("tinko.ini").c_str());
}

TEST_F(SettingsTest, LocatePrefersTheCurrentDirectoryAndKeepsItsPathAfterChdir) {
  WriteIni("[Settings]\n");
  testenv::TempDir cwd;
  testenv::WriteFile(cwd / "tinko.ini", "[Settings]\nENABLED=FALSE\n");
  char old[PATH_MAX];
  ASSERT_TRUE(getcwd(old, sizeof(old)));
  ASSERT_EQ(chdir(cwd.path().c_str()), 0);
  LocateSettingsFile();
  ASSERT_EQ(chdir(old), 0);
  EXPECT_STREQ(g_iniPath, (cwd / "tinko.ini").c_str());
  EXPECT_EQ(Read("Settings", "ENABLED"), "FALSE");  // still that file, from elsewhere
}

TEST_F(SettingsTest, KeyExistsTellsPresenceByTheFirstByte) {
  WriteIni("[s]\nempty=\nplain=x\nff=\xFFrest\n");
  struct Case {
    const char* section;
    const char* key;
    BOOL present;
  } cases[] = {
      {"s", "empty", TRUE}, {"s", "plain", TRUE},    {"S", "PLAIN", TRUE},
      {"s", "ff", FALSE},   {"s", "missing", FALSE}, {"other", "plain", FALSE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeyExists(c.section, c.key), c.present) << c.section << "/" << c.key;
}

TEST_F(SettingsTest, DefaultsAreFullPathsWhenFoundAndBareNamesOtherwise) {
  programtest::WriteWave(WinFile("TONE01.WAV"), 20);
  programtest::WriteWave(WinFile("TONE08.WAV"), 20);
  InstallDefaultSounds();

  const std::string tone01 = WinFile("TONE01.WAV"), tone08 = WinFile("TONE08.WAV");
  struct Case {
    const char* section;
    const char* key;
    std::string value;
  } cases[] = {
      {"appsounds", "AppOpen", tone01},
      {"appsounds", "AppClose", "TONE02.WAV"},
      {"appsounds", "AppMaximize", "TONE03.WAV"},
      {"appsounds", "AppMinimize", "TONE04.WAV"},
      {"appsounds", "AppRestore", "TONE05.WAV"},
      {"appsounds", "AppUnZoom", "TONE06.WAV"},
      {"appsounds", "AppMoveSize", "TONE07.WAV"},
      {"systemsounds", "SystemStart", tone01},
      {"systemsounds", "SystemExit", tone08},
      {"systemsounds", "GPFault", "TONE09.WAV"},
      {"systemsounds", "IconHand", "TONE10.WAV"},
      {"systemsounds", "IconQuestion", "TONE11.WAV"},
      {"systemsounds", "IconExclamation", "TONE03.WAV"},
      {"systemsounds", "IconAsterisk", "TONE12.WAV"},
      {"systemsounds", "MouseClick", "<none>"},
      {"systemsounds", "KeyClick", "<none>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.section, c.key), c.value) << c.key;
  EXPECT_NE(g_iconHand, 0);
  EXPECT_NE(g_iconAsterisk, 0);
}

TEST_F(SettingsTest, DefaultsNeverTouchPresentKeys) {
  WriteIni(
      "; mine\n[systemsounds]\nSystemStart=/my/own.wav\nKeyClick=\xFF\n"
      "[appsounds]\nAppOpen=\n");
  InstallDefaultSounds();
  EXPECT_EQ(Read("systemsounds", "SystemStart"), "/my/own.wav");
  EXPECT_EQ(Read("appsounds", "AppOpen"), "");            // cleared by the user: stays cleared
  EXPECT_EQ(Read("systemsounds", "KeyClick"), "<none>");  // 0xFF counts as absent
  EXPECT_EQ(Read("appsounds", "AppClose"), "TONE02.WAV");
  EXPECT_EQ(testenv::ReadFile(WinFile("tinko.ini")).rfind("; mine\n", 0), 0u);
}

TEST_F(SettingsTest, SwitchIsOnOnlyForExactlyTRUE) {
  struct Case {
    const char* ini;
    WORD enabled, hideIcon;
  } cases[] = {
      {nullptr, 1, 1},
      {"[Settings]\n", 1, 1},
      {"[Settings]\nENABLED=TRUE\nHIDEICON=TRUE\n", 1, 1},
      {"[Settings]\nENABLED=true\n", 0, 1},
      {"[Settings]\nENABLED=FALSE\nHIDEICON=FALSE\n", 0, 0},
      {"[Settings]\nENABLED=\nHIDEICON=True\n", 0, 0},
      {"[settings]\nenabled=TRUE\nhideicon=yes\n", 1, 0},
  };
  for (const Case& c : cases) {
    unlink(WinFile("tinko.ini").c_str());
    if (c.ini) WriteIni(c.ini);
    g_enabled = 1;
    g_hideIcon = 1;
    ReadSwitches();
    EXPECT_EQ(g_enabled, c.enabled) << (c.ini ? c.ini : "no file");
    EXPECT_EQ(g_hideIcon, c.hideIcon) << (c.ini ? c.ini : "no file");
  }
}

TEST_F(SettingsTest, WriteSwitchWritesTheTextAndTheFlag) {
  WORD flag = 1;
  WriteSwitch("ENABLED", &flag, FALSE);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(Read("Settings", "ENABLED"), "FALSE");
  WriteSwitch("ENABLED", &flag, TRUE);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(Read("Settings", "ENABLED"), "TRUE");
}

TEST_F(SettingsTest, AviProbeNeedsANonEmptyAVIVideo) {
  struct Case {
    const char* systemIni;
    WORD available;
  } cases[] = {
      {"[mci]\nAVIVideo=mciavi.drv\n", 1},
      {"[MCI]\naviVIDEO=x\n", 1},
      {"[mci]\nAVIVideo=\n", 0},
      {"[mci]\nsequencer=mciseq.drv\n", 0},
  };
  for (const Case& c : cases) {
    testenv::WriteFile(WinFile("system.ini"), c.systemIni);
    ProbeAviSupport();
    EXPECT_EQ(g_aviAvailable, c.available) << c.systemIni;
  }
}

}  // namespace
