// The Windows 3.1 API of this platform, every module.
#pragma once
#include "win16/commdlg.h"
#include "win16/gdi.h"
#include "win16/kernel.h"
#include "win16/mmsystem.h"
#include "win16/module.h"
#include "win16/toolhelp.h"
#include "win16/user.h"
#include "win16/winhelp.h"
#include "win16/wintypes.h"
