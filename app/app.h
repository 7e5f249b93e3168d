// The application shell: start-up, the main window, the About box and shutdown.
#pragma once
#include <windows.h>

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
ATOM RegisterMainClass(HINSTANCE hInstance);
void ShutdownSounds(void);
BOOL PlayResourceWave(LPCSTR name);

WIN16_EXPORT LRESULT CALLBACK TINKOWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
WIN16_EXPORT BOOL CALLBACK ABOUTPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

#define TINKO_CLASS "TinkoClass"
