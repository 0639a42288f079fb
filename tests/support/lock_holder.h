#pragma once
// Another process that holds a file locked, as a second copy of the program does while it
// works in the file.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

#include "support/child_process.h"

namespace tallymoor::testing {

// Starts a child that locks `path` exclusively, holds it for `seconds` and then ends;
// returns once the lock is held. The child's pid (wait for it with waitForChild).
inline pid_t holdLockInChild(const std::string& path, double seconds) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t holder = startInChild([&] {
    const int fd = ::open(path.c_str(), O_RDWR);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) return 2;
    const char byte = 1;
    if (::write(ready[1], &byte, 1) != 1) return 3;
    ::usleep(static_cast<useconds_t>(seconds * 1e6));
    return 0;
  });
  ::close(ready[1]);
  char byte;
  (void)::read(ready[0], &byte, 1);  // nothing comes when the child could not lock it
  ::close(ready[0]);
  return holder;
}

}  // namespace tallymoor::testing
