/*
 * Routes every disk call of the record store through one replaceable FileSystem object: the real
 * POSIX calls, unless setFileSystem installed another. On top of it, helpers hide interrupted
 * calls and partial transfers. Each helper reports a failure as an errno value rather than -1.
 */
#include "record-store/file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tallymoor {

int PosixFileSystem::open(const std::string& path, int flags, mode_t mode) {
  return ::open(path.c_str(), flags, mode);
}
int PosixFileSystem::close(int fd) { return ::close(fd); }
ssize_t PosixFileSystem::pread(int fd, void* buffer, std::size_t count, off_t offset) {
  return ::pread(fd, buffer, count, offset);
}
ssize_t PosixFileSystem::pwrite(int fd, const void* buffer, std::size_t count, off_t offset) {
  return ::pwrite(fd, buffer, count, offset);
}
// fdatasync flushes the data and the metadata needed to read it back, but not timestamps.
int PosixFileSystem::fsync(int fd) { return ::fdatasync(fd); }
int PosixFileSystem::ftruncate(int fd, off_t length) { return ::ftruncate(fd, length); }
int PosixFileSystem::rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str());
}
int PosixFileSystem::unlink(const std::string& path) { return ::unlink(path.c_str()); }

namespace {
FileSystem* installed = nullptr;
}  // namespace

FileSystem& fileSystem() {
  static PosixFileSystem real;
  return installed ? *installed : real;
}

void setFileSystem(FileSystem* replacement) { installed = replacement; }

// Stops early only on an error or at end of file. done receives the bytes read either way, so a
// short file shows as done < count with a result of 0.
int readFully(int fd, void* buffer, std::size_t count, off_t offset, std::size_t* done) {
  auto* bytes = static_cast<char*>(buffer);
  std::size_t total = 0;
  int result = 0;
  while (total < count) {
    ssize_t n =
        fileSystem().pread(fd, bytes + total, count - total, offset + static_cast<off_t>(total));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result = errno;
      break;
    }
    if (n == 0) break;  // end of file: the caller sees how much there was
    total += static_cast<std::size_t>(n);
  }
  if (done) *done = total;
  return result;
}

int writeFully(int fd, const void* buffer, std::size_t count, off_t offset) {
  const auto* bytes = static_cast<const char*>(buffer);
  std::size_t total = 0;
  while (total < count) {
    ssize_t n =
        fileSystem().pwrite(fd, bytes + total, count - total, offset + static_cast<off_t>(total));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    // A write that moves zero bytes would loop forever, so it is reported as a full disk.
    if (n == 0) return ENOSPC;
    total += static_cast<std::size_t>(n);
  }
  return 0;
}

int syncFile(int fd) {
  while (fileSystem().fsync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

int truncateFile(int fd, off_t length) {
  while (fileSystem().ftruncate(fd, length) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// Opens the directory part of path with its slash kept ("/data/ledger.vlt" gives "/data/"), or "."
// for a bare name, and syncs it. The result is the result of that sync.
int syncDirectoryOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  int fd = fileSystem().open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return errno;
  int result = syncFile(fd);
  fileSystem().close(fd);
  return result;
}

}  // namespace tallymoor
