// The host driver: the few POSIX services every part of the platform needs (clock, process,
// environment, the wake-up pipe and its wait, session signals). Nothing above platform/drivers
// calls the host for these.
#pragma once
#include <cstdint>
#include <string>

namespace win16::host {

uint64_t MonotonicMs();  // milliseconds on a monotonic clock
uint64_t MonotonicNs();
int ProcessId();
std::string ExecutablePath();              // this process's executable, resolved
std::string ExecutableOfProcess(int pid);  // /proc/PID/exe, empty when unreadable
const char* Env(const char* name);         // NULL when unset
void SleepMs(int ms);
void YieldProcessor();        // lets other processes run
std::string HomeDirectory();  // $HOME, else the user's entry in the password database

// Shared libraries. OpenLibrary returns NULL on failure with the reason in *error.
void* OpenLibrary(const std::string& path, std::string* error);
void* LibrarySymbol(void* library, const char* name);
void CloseLibrary(void* library);

// The wake-up channel: Wake() from any thread makes Wait() return.
void Wake();
// Sleeps until Wake(), one of `fds` is readable or `timeoutMs` passes (-1 forever); drains the
// wakes. Negative fds are skipped; `readable[i]` (when given) tells whether fds[i] was readable.
// Returns true when a Wake() ended the sleep.
bool Wait(int timeoutMs, const int* fds = nullptr, int count = 0, bool* readable = nullptr);

// Session end: after CatchSessionEnd, SIGTERM, SIGHUP and SIGINT no longer kill the process;
// they wake Wait() and are returned once by TakeSessionSignal (0 when none is pending). A second
// signal while the first has not been taken ends the process.
void CatchSessionEnd();
int TakeSessionSignal();

}  // namespace win16::host
