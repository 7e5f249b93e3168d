// The fault sound: the tool-help interrupt callback, which sounds GPFault for interrupt 13.
#pragma once
#include <windows.h>

WIN16_EXPORT void CALLBACK DONTBELOOKINGHEREFORCLUES(WORD interruptNumber);
void OnFault(WORD interruptNumber);
