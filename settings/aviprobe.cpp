// Video clips can play when the platform's system.ini names a video driver.
#include "app/globals.h"
#include "settings/settings.h"

WORD g_aviAvailable = 0;

void ProbeAviSupport(void) {
  char buffer[128];
  g_aviAvailable =
      GetPrivateProfileString("mci", "AVIVideo", "", buffer, sizeof(buffer), "system.ini") != 0;
}
