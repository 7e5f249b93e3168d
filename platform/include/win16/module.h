// How a program or library describes itself to the platform's loader: its name, its resources,
// its export table (ordinals and names) and the imports it binds at load time.
#pragma once
#include "wintypes.h"

typedef struct tagWIN16EXPORT {
  WORD ordinal;
  LPCSTR name;
  FARPROC proc;
} WIN16EXPORT;

// An import bound by ordinal: the loader loads `module` (lib<module>.so beside the program)
// and stores the export's address in *slot before WinMain runs; a program whose imports
// cannot all be bound does not start.
typedef struct tagWIN16IMPORT {
  LPCSTR module;
  WORD ordinal;
  FARPROC* slot;
} WIN16IMPORT;

typedef int(PASCAL* WINMAINPROC)(HINSTANCE, HINSTANCE, LPSTR, int);
typedef int(FAR PASCAL* LIBMAINPROC)(HINSTANCE, WORD dataSeg, WORD heapSize, LPSTR cmdLine);
typedef int(FAR PASCAL* WEPPROC)(int reason);

typedef struct tagWIN16MODULEINFO {
  LPCSTR name;            // module name, e.g. "MYLIB"
  const BYTE* resources;  // a compiled .res image, or NULL
  size_t resourcesSize;
  const WIN16EXPORT* exports;
  size_t exportCount;
  const WIN16IMPORT* imports;
  size_t importCount;
  WINMAINPROC winMain;  // programs
  LIBMAINPROC libMain;  // libraries
} WIN16MODULEINFO;

// The symbol a library exports for the loader (found with dlsym).
#define WIN16_LIBRARY_INFO_SYMBOL "win16_library_info"

#define WIN16_COUNT(a) (sizeof(a) / sizeof((a)[0]))

// In a program: defines the module the start-up code hands to the platform.
#define WIN16_PROGRAM(NAME, RES, RESSIZE, EXPORTS, IMPORTS, WINMAIN)                       \
  extern "C" const WIN16MODULEINFO win16_program_info = {                                  \
      NAME,    RES, RESSIZE, EXPORTS, WIN16_COUNT(EXPORTS), IMPORTS, WIN16_COUNT(IMPORTS), \
      WINMAIN, NULL}

// In a library: defines the module the loader finds when it loads the library.
#define WIN16_LIBRARY(NAME, EXPORTS, LIBMAIN)                                                    \
  extern "C" __attribute__((visibility("default"))) const WIN16MODULEINFO win16_library_info = { \
      NAME, NULL, 0, EXPORTS, WIN16_COUNT(EXPORTS), NULL, 0, NULL, LIBMAIN}
