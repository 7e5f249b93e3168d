#include "dialog/openfile.h"

void PrepareOpenFile(OPENFILENAME* ofn, HWND hwndOwner, LPSTR filter, LPCSTR description,
                     LPCSTR patterns, LPSTR file, UINT fileSize) {
  lstrcpy(filter, description);
  LPSTR second = filter + lstrlen(filter) + 1;
  lstrcpy(second, patterns);
  second[lstrlen(second) + 1] = '\0';
  file[0] = '\0';

  ofn->lStructSize = sizeof(OPENFILENAME);
  ofn->hwndOwner = hwndOwner;
  ofn->hInstance = 0;
  ofn->lpstrFilter = filter;
  ofn->lpstrCustomFilter = NULL;
  ofn->nMaxCustFilter = 0;
  ofn->nFilterIndex = 1;
  ofn->lpstrFile = file;
  ofn->nMaxFile = fileSize;
  ofn->lpstrFileTitle = NULL;
  ofn->nMaxFileTitle = 0;
  ofn->lpstrInitialDir = NULL;
  ofn->lpstrTitle = NULL;
  ofn->Flags = 0;
  ofn->nFileOffset = 0;
  ofn->nFileExtension = 0;
  ofn->lpstrDefExt = NULL;
  ofn->lCustData = 0;
  ofn->lpfnHook = NULL;
  ofn->lpTemplateName = NULL;
}
