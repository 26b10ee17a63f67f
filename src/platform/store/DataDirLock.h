// Keeps a second copy of the game away from a data folder in use: an exclusive lock (flock) on the
// folder itself, held for as long as this object lives. A lock on the folder, not on a file in it,
// also works where the folder is read-only. The system drops the lock when the process ends, a
// killed one included.
#pragma once

#include <filesystem>
#include <string>

namespace rr {

class DataDirLock {
 public:
  enum class Result { Locked, HeldByAnother, Unavailable };

  DataDirLock() = default;
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  // Takes the lock on `dir` without waiting. Unavailable when the folder cannot be opened or the
  // file system has no locks (the game then goes on unguarded); `error` says why.
  Result Acquire(const std::filesystem::path& dir, std::string& error);
  void Release();
  bool Held() const { return fd >= 0; }

 private:
  int fd = -1;
};

}  // namespace rr
