// The media player: MIDI files and video clips through MCI, under the one alias "doit", each
// played to its end in a nested message loop.
#pragma once
#include <windows.h>

WORD PlayMidiFile(LPCSTR path);
WORD PlayMciFile(LPCSTR path);
void StopMciPlayback(void);
