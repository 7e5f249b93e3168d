// Ending the desktop session from inside the platform (a lost display), as SIGHUP would.
#pragma once

namespace win16::host {

// Once, from any thread: with the session-end signals caught (CatchSessionEnd), it is taken like
// the signal; otherwise the process ends.
void EndSessionSoon();

}  // namespace win16::host
