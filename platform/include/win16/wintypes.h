// Base types of the Windows 3.1 API as this platform provides it.
//
// Handles are 16-bit and come from tables; WORD, UINT, WPARAM and BOOL are 16-bit; DWORD, LONG
// and LRESULT are 32-bit. LPARAM is pointer-sized because it carries native pointers
// (LB_ADDSTRING, creation data); what Windows packs into its two words keeps that packing.
#pragma once

#include <cstddef>
#include <cstdint>

#define FAR
#define NEAR
#define PASCAL
#define WINAPI
#define CALLBACK
#define CONST const
#ifndef NULL
#define NULL 0
#endif
#define TRUE 1
#define FALSE 0

// Exported procedures need C linkage so GetProcAddress finds them by name.
#define WIN16_EXPORT extern "C" __attribute__((visibility("default")))

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef uint16_t UINT;
typedef int16_t BOOL;
typedef int32_t LONG;
typedef uint16_t WPARAM;
typedef intptr_t LPARAM;
typedef int32_t LRESULT;
typedef uint32_t COLORREF;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef BYTE* LPBYTE;
typedef WORD* LPWORD;
typedef DWORD* LPDWORD;

typedef WORD HANDLE;
typedef WORD HWND;
typedef WORD HINSTANCE;
typedef WORD HMODULE;
typedef WORD HTASK;
typedef WORD HICON;
typedef WORD HCURSOR;
typedef WORD HMENU;
typedef WORD HDC;
typedef WORD HGDIOBJ;
typedef WORD HBRUSH;
typedef WORD HPEN;
typedef WORD HFONT;
typedef WORD HBITMAP;
typedef WORD HRGN;
typedef WORD HGLOBAL;
typedef WORD HLOCAL;
typedef WORD HRSRC;
typedef WORD ATOM;
typedef int HFILE;
typedef DWORD HHOOK;

typedef int(CALLBACK* FARPROC)();
typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef BOOL(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef LRESULT(CALLBACK* HOOKPROC)(int code, WPARAM, LPARAM);

#define LOWORD(l) ((WORD)((DWORD)(l)&0xffff))
#define HIWORD(l) ((WORD)(((DWORD)(l) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)((w)&0xff))
#define HIBYTE(w) ((BYTE)(((WORD)(w) >> 8) & 0xff))
#define MAKELONG(lo, hi) ((LONG)(((WORD)(lo)) | (((DWORD)((WORD)(hi))) << 16)))
#define MAKELPARAM(lo, hi) ((LPARAM)(DWORD)MAKELONG(lo, hi))
#define MAKELRESULT(lo, hi) ((LRESULT)MAKELONG(lo, hi))
#define MAKEINTRESOURCE(i) ((LPCSTR)(uintptr_t)((WORD)(i)))
#define IS_INTRESOURCE(p) (((uintptr_t)(p)) >> 16 == 0)
#define MAKEINTATOM(i) MAKEINTRESOURCE(i)
#define RGB(r, g, b) \
  ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))

typedef struct tagPOINT {
  int x;
  int y;
} POINT, *LPPOINT;

typedef struct tagRECT {
  int left;
  int top;
  int right;
  int bottom;
} RECT, *LPRECT;
typedef const RECT* LPCRECT;

typedef struct tagSIZE {
  int cx;
  int cy;
} SIZE;

typedef struct tagMSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
} MSG, *LPMSG;
