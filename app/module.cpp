// The module TINKO as the platform's loader sees it: name, resources, exports.
#include "app/app.h"
#include "app/hookimports.h"
#include "dialog/maindlg.h"
#include "dialog/randomdlg.h"
#include "events/faultsound.h"

extern "C" const BYTE tinko_res[];
extern "C" const BYTE tinko_res_end[];

static const WIN16EXPORT s_exports[] = {
    {1, "TINKOWNDPROC", (FARPROC)TINKOWNDPROC},
    {2, "DLGPROC", (FARPROC)MainDlgProc},
    {3, "DONTBELOOKINGHEREFORCLUES", (FARPROC)DONTBELOOKINGHEREFORCLUES},
    {4, "ABOUTPROC", (FARPROC)ABOUTPROC},
    {5, "MYFILEHOOKPROC", (FARPROC)MYFILEHOOKPROC},
    {6, "WHICHPROC", (FARPROC)WHICHPROC},
};

// Without VORNAX the loader does not start TINKO.
static const WIN16IMPORT s_imports[] = {
    {"VORNAX", 5, &g_importStopHook},
    {"VORNAX", 6, &g_importStartHook},
};

WIN16_PROGRAM("TINKO", tinko_res, size_t(tinko_res_end - tinko_res), s_exports, s_imports, WinMain);
