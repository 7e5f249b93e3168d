// The event list and the sound file browser: the left half of the main dialog, and the
// program's current directory, which is always the directory the sound file list shows.
#pragma once
#include <windows.h>

#define NONE_ENTRY "<none>"

void FillEventList(HWND hDlg, LPCSTR section);
void GetAssignedSound(HWND hDlg, int index, LPSTR output);
WORD QualifyPath(LPSTR path);
LPSTR FileNamePart(LPSTR path);
WORD FillSoundFileList(HWND hDlg, LPSTR directory);
void UpdateControlStates(HWND hDlg);
void ShowAssignedSound(HWND hDlg, int index);
void TestSelectedSound(HWND hDlg);
void AssignSelectedSound(HWND hDlg, LPCSTR name);
int GetCurrentDir(LPSTR buffer);
int ChangeDir(LPCSTR path);

// The string id of event list item `index` in the current view.
UINT EventKeyId(int index);
