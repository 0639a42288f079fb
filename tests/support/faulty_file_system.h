#pragma once
// A file system for tests that fails one chosen call: the n-th call that reads, writes,
// syncs, cuts, renames, removes or opens fails with EIO, with ENOSPC, or as a short write
// whose remainder finds the disk full. Or it ends the process at that call, as a crash
// would (for use in a forked child).

#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "record-store/file_system.h"

namespace tallymoor::testing {

enum class Fault { None, Eio, NoSpace, ShortWrite, Crash };

class FaultyFileSystem : public PosixFileSystem {
 public:
  // Fails call number `at` (counted from 1) with `fault`; Fault::None only counts.
  FaultyFileSystem(std::size_t at, Fault fault) : at_(at), fault_(fault) {}

  std::size_t calls() const { return calls_; }
  bool struck() const { return struck_; }

  int open(const std::string& path, int flags, mode_t mode) override {
    if (strike(false)) return -1;
    return PosixFileSystem::open(path, flags, mode);
  }
  ssize_t pread(int fd, void* buffer, std::size_t count, off_t offset) override {
    if (strike(false)) return -1;
    return PosixFileSystem::pread(fd, buffer, count, offset);
  }
  ssize_t pwrite(int fd, const void* buffer, std::size_t count, off_t offset) override {
    if (shortWritePending_) {
      shortWritePending_ = false;
      errno = ENOSPC;
      return -1;
    }
    if (strike(true)) {
      if (fault_ != Fault::ShortWrite) return -1;
      // Half of it lands, then the disk is full.
      shortWritePending_ = true;
      return PosixFileSystem::pwrite(fd, buffer, count > 1 ? count / 2 : count, offset);
    }
    return PosixFileSystem::pwrite(fd, buffer, count, offset);
  }
  int fsync(int fd) override { return strike(false) ? -1 : PosixFileSystem::fsync(fd); }
  int ftruncate(int fd, off_t length) override {
    return strike(false) ? -1 : PosixFileSystem::ftruncate(fd, length);
  }
  int rename(const std::string& from, const std::string& to) override {
    return strike(false) ? -1 : PosixFileSystem::rename(from, to);
  }
  int unlink(const std::string& path) override {
    return strike(false) ? -1 : PosixFileSystem::unlink(path);
  }

 private:
  // Whether this call fails; sets errno for it.
  bool strike(bool isWrite) {
    if (++calls_ != at_ || fault_ == Fault::None) return false;
    struck_ = true;
    if (fault_ == Fault::Crash) ::_exit(0);
    if (fault_ == Fault::ShortWrite && !isWrite) {
      errno = ENOSPC;  // a short write hits writes; anything else sees the full disk
      return true;
    }
    errno = fault_ == Fault::Eio ? EIO : ENOSPC;
    return true;
  }

  std::size_t at_;
  Fault fault_;
  std::size_t calls_ = 0;
  bool struck_ = false;
  bool shortWritePending_ = false;
};

// Installs a file system for the time it lives.
class InstalledFileSystem {
 public:
  explicit InstalledFileSystem(FileSystem& fileSystem) { setFileSystem(&fileSystem); }
  ~InstalledFileSystem() { setFileSystem(nullptr); }
  InstalledFileSystem(const InstalledFileSystem&) = delete;
  InstalledFileSystem& operator=(const InstalledFileSystem&) = delete;
};

}  // namespace tallymoor::testing
