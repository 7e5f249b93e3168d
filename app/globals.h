// Tinko's program-wide state. Each variable is defined in the file of the piece that owns it;
// flags are 16-bit words holding 0 or 1, texts are 256-byte buffers.
#pragma once
#include <windows.h>

#define TEXTSIZE 256

// Shell (app/)
extern HINSTANCE g_hInstance;
extern HWND g_hwndMain;  // never cleared: still names the window after it is destroyed
extern HWND g_hwndDlg;   // 0 once the main dialog has closed itself
extern WORD g_helpUsed;
extern WORD g_faultRegistered;
extern FARPROC g_faultProcInstance;

// Settings (settings/)
extern char g_iniPath[TEXTSIZE];
extern WORD g_enabled;
extern WORD g_hideIcon;
extern WORD g_aviAvailable;

// Sound events (events/)
extern char g_sectionName[TEXTSIZE];  // also scratch for class names
extern char g_soundPath[TEXTSIZE];
extern HICON g_iconHand, g_iconQuestion, g_iconExclamation, g_iconAsterisk;
extern char g_mouseClickSound[TEXTSIZE];  // the click sound caches, empty until read
extern char g_keyClickSound[TEXTSIZE];
extern WORD g_mciOpen;    // the MCI alias "doit" is open
extern WORD g_faultBusy;  // 1 while OnFault runs

// Main dialog (dialog/)
extern char g_currentSection[TEXTSIZE];
extern WORD g_waveDevices;
extern WORD g_midiDevices;
// The chisel objects; g_faceBrush is 0 while none exist.
extern COLORREF g_faceColor;
extern HBRUSH g_faceBrush;
extern HBRUSH g_shadowBrush;
extern HBRUSH g_whiteBrush;
extern HPEN g_shadowPen;
extern HPEN g_whitePen;
