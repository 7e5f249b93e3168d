// The chiseled look of the main dialog: its grey face, the engraved frame inside its edge and
// the sunken frames around the lists and the check boxes.
#pragma once
#include <windows.h>

WORD CreateChiselObjects(void);
WORD DeleteChiselObjects(void);
HBRUSH ChiselCtlColor(HWND hDlg, HDC hdc);
void DrawDialogFrame(HWND hwnd);
void DrawControlFrame(HWND hDlg, int id, int thickness);
void Draw3DRect(HDC hdc, const RECT* rect, HPEN topLeft, HPEN bottomRight, int thickness);
void DrawEtchedRect(HDC hdc, const RECT* rect);
