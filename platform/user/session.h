// Session end inside USER.
#pragma once

namespace win16::user {
// Catches the session-end signals (once) so that windows hear WM_ENDSESSION.
void InstallSessionEnd();
}  // namespace win16::user
