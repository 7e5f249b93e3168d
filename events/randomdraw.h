// Random names: an assignment "<random1>" to "<random4>" (also with a trailing dot) stands for
// a file drawn at random from that random directory each time the event sounds.
#pragma once
#include <windows.h>

// n for the random names of random directory n, without regard to case; 0 for other values.
int RandomNameNumber(LPCSTR value);
// A playable file of random directory n (a kind with a device: wave, MIDI, video), drawn
// uniformly and never the one drawn last time when there are two or more, as a full path
// into `path` (256 characters). 0 when the directory is unset, unreadable or has none.
WORD DrawRandomFile(int n, LPSTR path);
// The draw itself: an index below `count` from the random number `r`, leaving out `last`
// (-1: nothing to leave out) when there are two or more.
UINT PickRandomIndex(UINT count, int last, DWORD r);
