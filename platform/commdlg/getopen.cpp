// GetOpenFileName and CommDlgExtendedError: checking the request, finding its template (the
// standard one, a template of the program's resources, or one in memory), and running the
// dialog modally.
#include "commdlg/filedlg.h"
#include "kernel/dirs.h"
#include "kernel/dirscan.h"
#include "kernel/trace.h"
#include "win16/kernel.h"

namespace {

using namespace win16::commdlg;
using win16::user::dialog::DialogTemplate;

DWORD lastError = 0;

bool Fail(DWORD code) {
  lastError = code;
  return false;
}

bool LoadTemplate(const OPENFILENAME& ofn, DialogTemplate* t) {
  if (ofn.Flags & OFN_ENABLETEMPLATEHANDLE) {
    const void* data = ofn.hInstance ? GlobalLock(ofn.hInstance) : nullptr;
    if (!data) return Fail(CDERR_NOTEMPLATE);
    bool parsed = win16::user::dialog::ParseTemplate(static_cast<const uint8_t*>(data),
                                                     GlobalSize(ofn.hInstance), t);
    GlobalUnlock(ofn.hInstance);
    return parsed || Fail(CDERR_LOCKRESFAILURE);
  }
  if (ofn.Flags & OFN_ENABLETEMPLATE) {
    if (!ofn.hInstance) return Fail(CDERR_NOHINSTANCE);
    if (!ofn.lpTemplateName) return Fail(CDERR_NOTEMPLATE);
    HRSRC found = FindResource(ofn.hInstance, ofn.lpTemplateName, RT_DIALOG);
    if (!found) return Fail(CDERR_FINDRESFAILURE);
    HGLOBAL loaded = LoadResource(ofn.hInstance, found);
    if (!loaded) return Fail(CDERR_LOADRESFAILURE);
    const void* data = LockResource(loaded);
    if (!data) return Fail(CDERR_LOCKRESFAILURE);
    return win16::user::dialog::ParseTemplate(static_cast<const uint8_t*>(data),
                                              SizeofResource(ofn.hInstance, found), t) ||
           Fail(CDERR_LOADRESFAILURE);
  }
  *t = StandardTemplate();
  return true;
}

}  // namespace

BOOL WINAPI GetOpenFileName(OPENFILENAME* ofn) {
  WIN16_TRACE(Relay, "GetOpenFileName(%p)", static_cast<void*>(ofn));
  lastError = 0;
  if (!ofn) return Fail(CDERR_INITIALIZATION);
  if (ofn->lStructSize != sizeof(OPENFILENAME)) return Fail(CDERR_STRUCTSIZE);
  if ((ofn->Flags & OFN_ENABLEHOOK) && !ofn->lpfnHook) return Fail(CDERR_NOHOOK);
  if (!ofn->lpstrFile || ofn->nMaxFile == 0) return Fail(FNERR_INVALIDFILENAME);
  DialogTemplate t;
  if (!LoadTemplate(*ofn, &t)) return FALSE;

  HWND owner = ofn->hwndOwner && IsWindow(ofn->hwndOwner) ? ofn->hwndOwner : 0;
  HWND top = win16::user::dialog::ModalOwner(owner);
  HINSTANCE instance = (ofn->Flags & OFN_ENABLETEMPLATE) ? ofn->hInstance
                       : top                             ? GetWindowWord(top, GWW_HINSTANCE)
                                                         : 0;
  FileDialog fd;
  fd.ofn = ofn;
  fd.hook = (ofn->Flags & OFN_ENABLEHOOK) ? ofn->lpfnHook : nullptr;
  fd.startDir = win16::kernel::CurrentDirectory();
  SetCreating(&fd);
  HWND dlg = win16::user::dialog::Create(instance, t, top, FileDlgProc, LPARAM(&fd), true);
  SetCreating(nullptr);
  int result = dlg ? win16::user::dialog::RunModal(dlg, top) : -1;
  if (fd.dlg) ForgetDialog(fd.dlg);
  if (ofn->Flags & OFN_NOCHANGEDIR) win16::kernel::ChangeDirectory(fd.startDir);
  if (result < 0) return Fail(CDERR_DIALOGFAILURE);
  lastError = result > 0 ? 0 : fd.error;
  return result > 0;
}

DWORD WINAPI CommDlgExtendedError(void) { return lastError; }
