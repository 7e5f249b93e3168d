// A library for the loader tests. It writes what happens to it, one line each, to $KTEST_LOG.
#include <cstdio>
#include <cstdlib>

#include "win16/module.h"

namespace {

void Log(const char* what) {
  const char* path = getenv("KTEST_LOG");
  if (FILE* f = path ? fopen(path, "a") : nullptr) {
    fprintf(f, "%s\n", what);
    fclose(f);
  }
}

int FAR PASCAL LibMain(HINSTANCE, WORD, WORD, LPSTR) {
  Log(KTEST_NAME " LibMain");
  return KTEST_LIBMAIN_RESULT;
}

int FAR PASCAL Wep(int) {
  Log(KTEST_NAME " WEP");
  return 1;
}

int AddTwo(int a, int b) { return a + b; }

void StartThing() { Log(KTEST_NAME " STARTTHING"); }

const WIN16EXPORT kExports[] = {
    {1, "WEP", (FARPROC)Wep},
    {2, "ADDTWO", (FARPROC)AddTwo},
    {6, "STARTTHING", (FARPROC)StartThing},
};

}  // namespace

WIN16_LIBRARY(KTEST_NAME, kExports, LibMain);
