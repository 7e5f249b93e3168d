// The random names in the sound file list: "<random1>" to "<random4>", offered for the random
// directories that are set, written as they are, and highlighted for an event that holds one.
#pragma once
#include <windows.h>

// Adds the random name of every random directory that is set to the list (once each).
void AddRandomNames(HWND list);
// Adds the random name of random directory n to the list unless it is there.
void OfferRandomName(HWND list, int n);
// The value an assignment of random directory n stores: "<randomN>".
void StoredRandomName(int n, LPSTR value);
// When `value` is a random name: highlights it in the list (or "<none>" when the list does
// not offer it) and returns 1; returns 0 for any other value, touching nothing.
WORD SelectRandomName(HWND list, LPCSTR value);
