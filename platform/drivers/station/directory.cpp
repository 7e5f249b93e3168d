// The station directory and the checks that keep it private to its user.
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "drivers/host.h"
#include "drivers/station.h"

namespace win16::stationdrv {

bool CheckDirectory(const std::string& dir, std::string* error) {
  struct stat st;
  if (lstat(dir.c_str(), &st) != 0) {
    *error = dir + ": " + strerror(errno);
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    *error = dir + ": not a directory";
    return false;
  }
  if (st.st_uid != getuid()) {
    *error = dir + ": owned by another user";
    return false;
  }
  if (st.st_mode & 077) {
    *error = dir + ": accessible to other users";
    return false;
  }
  return true;
}

std::string OpenDirectory(std::string* error) {
  const char* runtime = host::Env("XDG_RUNTIME_DIR");
  std::string dir = runtime && *runtime == '/' ? std::string(runtime) + "/win16"
                                               : "/tmp/win16-" + std::to_string(getuid());
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    *error = dir + ": " + strerror(errno);
    return {};
  }
  return CheckDirectory(dir, error) ? dir : std::string();
}

bool PeerAllowed(unsigned peerUid) { return peerUid == unsigned(getuid()); }

std::string SocketPath(const std::string& dir, unsigned slot) {
  return dir + "/slot-" + std::to_string(slot) + ".sock";
}

}  // namespace win16::stationdrv
