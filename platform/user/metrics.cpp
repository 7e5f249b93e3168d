// System metrics: Windows 3.1 on a VGA display, with the screen size from the display.
#include "drivers/display.h"
#include "win16/user.h"

int WINAPI GetSystemMetrics(int index) {
  int cx = 640, cy = 480;
  win16::drv::Display().screen_size(&cx, &cy);
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN: return cx;
    case SM_CYSCREEN: return cy;
    case SM_CYFULLSCREEN: return cy - 20;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 20;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXFRAME:
    case SM_CYFRAME:
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU:
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case 19: return 1;  // SM_MOUSEPRESENT
    case SM_CXMIN:
    case 34: return 100;  // SM_CXMINTRACK
    case SM_CYMIN:
    case 35: return 27;  // SM_CYMINTRACK
    case 38: return 64;  // SM_CXICONSPACING
    case 39: return 64;  // SM_CYICONSPACING
  }
  return 0;
}
