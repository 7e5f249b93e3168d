// The module TINKO as the platform's loader sees it: name, resources, exports.
#include "app/app.h"
#include "dialog/maindlg.h"

extern "C" const BYTE tinko_res[];
extern "C" const BYTE tinko_res_end[];

static const WIN16EXPORT s_exports[] = {
    {1, "TINKOWNDPROC", (FARPROC)TINKOWNDPROC},
    {2, "DLGPROC", (FARPROC)MainDlgProc},
    {4, "ABOUTPROC", (FARPROC)ABOUTPROC},
};

extern "C" const WIN16MODULEINFO win16_program_info = {
    "TINKO", tinko_res, size_t(tinko_res_end - tinko_res), s_exports, WIN16_COUNT(s_exports),
    NULL, 0, WinMain, NULL};
