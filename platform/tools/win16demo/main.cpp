// win16demo COMMAND...: a program on the platform that does what a user would do with an
// application window, one command after the other, then exits.
//   open                 a top-level captioned window
//   maximize | minimize | restore
//   move                 the move loop of the system menu's Move, left with Escape
//   close                WM_CLOSE to the window
//   msgbox hand|question|exclamation|asterisk   a message box that closes itself after 1 s
//   key | click          a key press / a left click in the window, as real input
//   sleep MS             runs the message loop for MS milliseconds
//   crash                writes through a null pointer: dies of SIGSEGV
//   say WORD             prints WORD on a line of its own (how far the commands got)
//   repeat N             runs the commands after it N times
#include <sstream>

#include "demo.h"

static int PASCAL DemoMain(HINSTANCE instance, HINSTANCE, LPSTR cmdLine, int) {
  std::istringstream words(cmdLine ? cmdLine : "");
  std::vector<std::string> args;
  for (std::string word; words >> word;) args.push_back(word);
  return demo::RunCommands(instance, args) ? 0 : 2;
}

extern "C" const WIN16MODULEINFO win16_program_info = {"WIN16DEMO", NULL, 0,        NULL, 0,
                                                       NULL,        0,    DemoMain, NULL};
