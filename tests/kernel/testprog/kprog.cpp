// A program for the start-up tests, run as its own process. It writes what WinMain sees to
// $KTEST_LOG and calls its import. Built twice: once importing a library that does not exist.
#include <cstdio>
#include <cstdlib>

#include "windows.h"

namespace {

FARPROC g_startThing = nullptr;

int PASCAL ProgramMain(HINSTANCE instance, HINSTANCE, LPSTR cmdLine, int show) {
  char path[512];
  GetModuleFileName(instance, path, sizeof path);
  if (FILE* f = fopen(getenv("KTEST_LOG"), "a")) {
    fprintf(f, "WinMain show %d cmdline '%s' slot %d module %s\n", show, cmdLine, instance >> 11,
            path);
    fclose(f);
  }
  reinterpret_cast<void (*)()>(g_startThing)();
  return 3;
}

const WIN16EXPORT kExports[] = {{1, "PROGRAMMAIN", (FARPROC)ProgramMain}};
#ifdef KPROG_MISSING_IMPORT
FARPROC g_missing = nullptr;
const WIN16IMPORT kImports[] = {{"KTESTLIB", 6, &g_startThing}, {"KGONELIB", 1, &g_missing}};
#else
const WIN16IMPORT kImports[] = {{"KTESTLIB", 6, &g_startThing}};
#endif

}  // namespace

WIN16_PROGRAM("KPROG", nullptr, 0, kExports, kImports, ProgramMain);
