// TOOLHELP's part in a program's life: from its start, a fault of the program is told to the
// other processes of the window station, whether or not the program registered a callback.
#pragma once

namespace win16::toolhelp {

void WatchOwnFaults();
void StopWatchingOwnFaults();

}  // namespace win16::toolhelp
