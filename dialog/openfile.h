// What the application chooser and the random-directory setup fill alike in their requests to
// the open-file dialog.
#pragma once
#include <windows.h>

// `filter` receives the one filter (description, patterns, the empty text that ends the
// list); `file` (of `fileSize` characters) is emptied; the request gets the owner, the
// filter (selected), the file buffer and zeros elsewhere.
void PrepareOpenFile(OPENFILENAME* ofn, HWND hwndOwner, LPSTR filter, LPCSTR description,
                     LPCSTR patterns, LPSTR file, UINT fileSize);
