#pragma once
// The system calls through which the record store reaches the disk. The program uses the
// real ones; tests install a replacement that fails a chosen call (EIO, ENOSPC, a short
// write), so every save can be shown to leave its files exactly as before.

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace tallymoor {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Each returns what the system call of the same name returns and sets errno alike.
  virtual int open(const std::string& path, int flags, mode_t mode) = 0;
  virtual int close(int fd) = 0;
  virtual ssize_t pread(int fd, void* buffer, std::size_t count, off_t offset) = 0;
  virtual ssize_t pwrite(int fd, const void* buffer, std::size_t count, off_t offset) = 0;
  virtual int fsync(int fd) = 0;
  virtual int ftruncate(int fd, off_t length) = 0;
  virtual int rename(const std::string& from, const std::string& to) = 0;
  virtual int unlink(const std::string& path) = 0;
};

// The real system calls.
class PosixFileSystem : public FileSystem {
 public:
  int open(const std::string& path, int flags, mode_t mode) override;
  int close(int fd) override;
  ssize_t pread(int fd, void* buffer, std::size_t count, off_t offset) override;
  ssize_t pwrite(int fd, const void* buffer, std::size_t count, off_t offset) override;
  int fsync(int fd) override;
  int ftruncate(int fd, off_t length) override;
  int rename(const std::string& from, const std::string& to) override;
  int unlink(const std::string& path) override;
};

// The file system of this process: the real one unless another was installed.
FileSystem& fileSystem();
// Installs `replacement` (not owned); nullptr restores the real one.
void setFileSystem(FileSystem* replacement);

// Helpers over fileSystem() that retry on EINTR and finish partial transfers. They return
// 0 or the errno of the failure; a write that makes no progress fails with ENOSPC.
int readFully(int fd, void* buffer, std::size_t count, off_t offset, std::size_t* done = nullptr);
int writeFully(int fd, const void* buffer, std::size_t count, off_t offset);
int syncFile(int fd);
int truncateFile(int fd, off_t length);
// Forces the directory entry of `path` (its creation, rename or removal) to the disk.
int syncDirectoryOf(const std::string& path);

}  // namespace tallymoor
