// Built as the program is built: its own headers and the API are found, the platform's own are not.
#include <windows.h>

#include "app/globals.h"
#include "kernel/profile.h"
