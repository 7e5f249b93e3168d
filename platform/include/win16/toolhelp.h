// TOOLHELP: interrupt (fault) notifications.
#pragma once
#include "wintypes.h"

// The callback hears one fault. On this platform it is an ordinary function of the interrupt
// number; a return passes the fault on to the next handler.
typedef void(CALLBACK* INTERRUPTPROC)(WORD interruptNumber);
#define INT_DIV0 0
#define INT_1 1
#define INT_3 3
#define INT_UDINSTR 6
#define INT_STKFAULT 12
#define INT_GPFAULT 13
#define INT_BADPAGEFAULT 14
#define INT_CTLALTSYSRQ 256
BOOL WINAPI InterruptRegister(HTASK task, FARPROC callback);
BOOL WINAPI InterruptUnRegister(HTASK task);
