// PlayMidiFile and PlayMciFile open a clip as "doit", play it, and keep the program live in a
// wait loop until the clip ends, a close request arrives or the program is quitting.
// StopMciPlayback closes the alias.
#include "events/mediaplay.h"

#include "app/app.h"
#include "app/globals.h"

WORD g_mciOpen;

static char s_mciCommand[TEXTSIZE];

typedef BOOL (*ENDTEST)(LPCSTR mode);

void StopMciPlayback(void) {
  if (!g_mciOpen) return;
  mciSendString("stop doit", NULL, 0, NULL);
  mciSendString("close doit", NULL, 0, NULL);
  g_mciOpen = 0;
}

// The path goes in quoted, so blanks and MCI words in it stay part of the file name. A path
// that cannot be quoted, or that would not fit the buffer, is refused.
static BOOL FormatOpenCommand(LPCSTR format, LPCSTR path) {
  int formatLength = lstrlen(format) - 2;  // without the "%s"
  int pathLength = lstrlen(path);
  for (LPCSTR p = path; *p; ++p)
    if (*p == '"') return FALSE;
  if (pathLength == 0 || formatLength + pathLength >= TEXTSIZE) return FALSE;
  wsprintf(s_mciCommand, format, path);
  return TRUE;
}

// WM_CLOSE for any window of the program, or SC_CLOSE for the main window.
static BOOL IsCloseRequest(const MSG* msg) {
  if (msg->message == WM_CLOSE) return TRUE;
  return msg->message == WM_SYSCOMMAND && msg->wParam == SC_CLOSE && msg->hwnd == g_hwndMain;
}

// The clip is closed and the shutdown sequence has run before its window sees the request.
static void EndForCloseRequest(MSG* msg) {
  mciSendString("stop doit", NULL, 0, NULL);
  mciSendString("close doit", NULL, 0, NULL);
  ShutdownSounds();
  g_mciOpen = 0;
  TranslateMessage(msg);
  DispatchMessage(msg);
}

static BOOL MidiEnded(LPCSTR mode) { return lstrcmpi(mode, "playing") != 0; }

static BOOL ClipEnded(LPCSTR mode) {
  return lstrcmpi(mode, "stopped") == 0 || lstrcmpi(mode, "not ready") == 0;
}

static WORD PlayClip(LPCSTR openFormat, LPCSTR path, ENDTEST ended) {
  MSG msg;
  char mode[32];

  if (!g_enabled) return 0;
  StopMciPlayback();
  if (!FormatOpenCommand(openFormat, path)) return 0;
  if (mciSendString(s_mciCommand, NULL, 0, NULL) != 0) return 0;
  g_mciOpen = 1;

  WORD done = LOWORD(mciSendString("play doit", NULL, 0, NULL));
  g_mciOpen = done == 0 ? 1 : 0;
  while (!done) {
    while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // The quit belongs to the loop that runs the program: it is put back for that loop,
        // and this wait ends.
        PostQuitMessage((int)msg.wParam);
        done = 1;
        break;
      }
      if (IsCloseRequest(&msg)) {
        EndForCloseRequest(&msg);
        return 1;
      }
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    if (done) break;
    // A failed query means the alias is gone (a nested player closed it) or mute: stop waiting.
    mode[0] = '\0';
    if (mciSendString("status doit mode", mode, sizeof mode, NULL) != 0 || mode[0] == '\0') break;
    done = ended(mode) ? 1 : 0;
  }
  mciSendString("stop doit", NULL, 0, NULL);
  mciSendString("close doit", NULL, 0, NULL);
  g_mciOpen = 0;
  return 1;
}

WORD PlayMidiFile(LPCSTR path) {
  return PlayClip("open sequencer!\"%s\" alias doit", path, MidiEnded);
}

WORD PlayMciFile(LPCSTR path) { return PlayClip("open \"%s\" alias doit", path, ClipEnded); }
