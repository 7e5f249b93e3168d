// The platform's message-box icons, by which the dispatcher recognises message boxes.
#include "app/globals.h"

HICON g_iconHand;
HICON g_iconQuestion;
HICON g_iconExclamation;
HICON g_iconAsterisk;
