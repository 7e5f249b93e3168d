// KERNEL: modules and libraries, resources, memory, profile files, the file search, strings.
#pragma once
#include "wintypes.h"

// Error modes
#define SEM_FAILCRITICALERRORS 0x0001
#define SEM_NOGPFAULTERRORBOX 0x0002
#define SEM_NOOPENFILEERRORBOX 0x8000
UINT WINAPI SetErrorMode(UINT mode);

// Files
// Windows 3.1 held 128 bytes; here a full path of up to 255 characters fits, as in the
// 256-byte buffers programs keep paths in.
#define OFS_MAXPATHNAME 256
typedef struct tagOFSTRUCT {
  BYTE cBytes;
  BYTE fFixedDisk;
  WORD nErrCode;
  BYTE reserved[4];
  char szPathName[OFS_MAXPATHNAME];
} OFSTRUCT, *LPOFSTRUCT;

#define HFILE_ERROR ((HFILE)-1)
#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define OF_SHARE_COMPAT 0x0000
#define OF_SHARE_EXCLUSIVE 0x0010
#define OF_SHARE_DENY_WRITE 0x0020
#define OF_SHARE_DENY_READ 0x0030
#define OF_SHARE_DENY_NONE 0x0040
#define OF_PARSE 0x0100
#define OF_DELETE 0x0200
#define OF_VERIFY 0x0400
#define OF_SEARCH 0x0400
#define OF_CANCEL 0x0800
#define OF_CREATE 0x1000
#define OF_PROMPT 0x2000
#define OF_EXIST 0x4000
#define OF_REOPEN 0x8000

HFILE WINAPI OpenFile(LPCSTR fileName, OFSTRUCT* of, UINT style);
HFILE WINAPI _lopen(LPCSTR path, int mode);
HFILE WINAPI _lclose(HFILE file);
UINT WINAPI _lread(HFILE file, void* buffer, UINT bytes);
UINT WINAPI GetWindowsDirectory(LPSTR buffer, UINT size);
UINT WINAPI GetSystemDirectory(LPSTR buffer, UINT size);

// Directory search (functions 4Eh and 4Fh), in the form of the C run-time's _dos_findfirst and
// _dos_findnext: 0 on success, else the DOS error code (3 path not found, 18 no more files).
// Names on this platform are long: the name field holds 256 bytes instead of 13.
#define _A_NORMAL 0x00
#define _A_RDONLY 0x01
#define _A_HIDDEN 0x02
#define _A_SYSTEM 0x04
#define _A_SUBDIR 0x10
#define _A_ARCH 0x20
typedef struct tagDOSFINDDATA {
  BYTE reserved[21];  // the search's own state
  BYTE attrib;
  WORD wr_time;  // hour << 11 | minute << 5 | second / 2, local time
  WORD wr_date;  // (year - 1980) << 9 | month << 5 | day
  DWORD size;
  char name[256];
} DOSFINDDATA;
UINT WINAPI DOS3FindFirst(LPCSTR pathPattern, UINT attrib, DOSFINDDATA* data);
UINT WINAPI DOS3FindNext(DOSFINDDATA* data);

// Profile files
int WINAPI GetProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, int size);
BOOL WINAPI WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);
UINT WINAPI GetProfileInt(LPCSTR section, LPCSTR key, int def);
int WINAPI GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, int size,
                                   LPCSTR file);
BOOL WINAPI WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
UINT WINAPI GetPrivateProfileInt(LPCSTR section, LPCSTR key, int def, LPCSTR file);

// Modules and libraries
HMODULE WINAPI GetModuleHandle(LPCSTR moduleName);
int WINAPI GetModuleFileName(HINSTANCE instance, LPSTR buffer, int size);
HINSTANCE WINAPI LoadLibrary(LPCSTR libFileName);
void WINAPI FreeLibrary(HINSTANCE instance);
FARPROC WINAPI GetProcAddress(HINSTANCE instance, LPCSTR procName);
FARPROC WINAPI MakeProcInstance(FARPROC proc, HINSTANCE instance);
void WINAPI FreeProcInstance(FARPROC proc);
HTASK WINAPI GetCurrentTask(void);
void WINAPI Yield(void);

// Resources
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_FONTDIR MAKEINTRESOURCE(7)
#define RT_FONT MAKEINTRESOURCE(8)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)

HRSRC WINAPI FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type);
HGLOBAL WINAPI LoadResource(HINSTANCE instance, HRSRC resource);
void FAR* WINAPI LockResource(HGLOBAL resource);
BOOL WINAPI FreeResource(HGLOBAL resource);
DWORD WINAPI SizeofResource(HINSTANCE instance, HRSRC resource);

// Memory
#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_ZEROINIT 0x0040
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

HLOCAL WINAPI LocalAlloc(UINT flags, UINT bytes);
void NEAR* WINAPI LocalLock(HLOCAL mem);
BOOL WINAPI LocalUnlock(HLOCAL mem);
HLOCAL WINAPI LocalFree(HLOCAL mem);
UINT WINAPI LocalSize(HLOCAL mem);
HGLOBAL WINAPI GlobalAlloc(UINT flags, DWORD bytes);
void FAR* WINAPI GlobalLock(HGLOBAL mem);
BOOL WINAPI GlobalUnlock(HGLOBAL mem);
HGLOBAL WINAPI GlobalFree(HGLOBAL mem);
DWORD WINAPI GlobalSize(HGLOBAL mem);

// Strings
LPSTR WINAPI lstrcpy(LPSTR dest, LPCSTR src);
LPSTR WINAPI lstrcpyn(LPSTR dest, LPCSTR src, int size);
LPSTR WINAPI lstrcat(LPSTR dest, LPCSTR src);
int WINAPI lstrlen(LPCSTR str);

// DOS services of interrupt 21h for the current drive and directory, with DOS's error codes.
// This platform has one drive, C: (number 2), whose root is the file system's root "/"; the
// roots that directory lists show as drives are directories on it. Paths are POSIX paths.
#define DOSERR_PATH_NOT_FOUND 3
#define DOSERR_INVALID_DRIVE 15
int WINAPI DOS3GetCurrentDrive(void);  // function 19h: 0 = A
// Function 47h: the current directory of `drive` (0 the current one, 1 = A), without its
// leading "/", into `buffer` of `size` bytes. 0, DOSERR_INVALID_DRIVE, or
// DOSERR_PATH_NOT_FOUND when it does not fit.
UINT WINAPI DOS3GetCurrentDirectory(int drive, LPSTR buffer, UINT size);
// Function 0Eh: makes `drive` (0 = A) current when it exists; returns the number of drives.
int WINAPI DOS3SetCurrentDrive(int drive);
// Function 3Bh: enters `path`, absolute or relative to the current directory (a leading "C:"
// names the drive). 0 or DOSERR_PATH_NOT_FOUND.
UINT WINAPI DOS3SetCurrentDirectory(LPCSTR path);
