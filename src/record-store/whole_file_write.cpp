/*
 * Builds the new file under a temporary sibling name carrying the process id, so processes saving
 * the same path concurrently use different temporaries.
 */
#include "record-store/whole_file_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "record-store/file_system.h"

namespace tallymoor {

int writeWholeFile(const std::string& path, std::string_view contents) {
  const std::string building = path + ".saving." + std::to_string(::getpid());
  FileSystem& fs = fileSystem();
  const int fd = fs.open(building, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  int error = writeFully(fd, contents.data(), contents.size(), 0);
  if (error == 0) error = syncFile(fd);
  if (fs.close(fd) != 0 && error == 0) error = errno;
  // The rename only follows a completed write and sync, so the name never points at bytes not yet
  // on disk.
  if (error == 0 && fs.rename(building, path) != 0) error = errno;
  if (error != 0) {
    fs.unlink(building);
    return error;
  }
  // Makes the rename itself survive a crash.
  return syncDirectoryOf(path);
}

}  // namespace tallymoor
