// The data folder lock: flock on a descriptor of the folder.
#include "platform/store/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rr {

DataDirLock::~DataDirLock() { Release(); }

DataDirLock::Result DataDirLock::Acquire(const std::filesystem::path& dir, std::string& error) {
  Release();
  const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d < 0) {
    error = std::strerror(errno);
    return Result::Unavailable;
  }
  if (::flock(d, LOCK_EX | LOCK_NB) != 0) {
    const int e = errno;
    ::close(d);
    error = std::strerror(e);
    return e == EWOULDBLOCK ? Result::HeldByAnother : Result::Unavailable;
  }
  fd = d;
  return Result::Locked;
}

void DataDirLock::Release() {
  if (fd < 0) return;
  ::close(fd);  // closing the descriptor drops the lock
  fd = -1;
}

}  // namespace rr
