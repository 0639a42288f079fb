#pragma once
// A forked child for a test that never returns into the test framework: whatever its body
// does, returns or throws, the child ends with _exit. Otherwise an exception would carry it
// into GoogleTest's handler, and the child would go on to run the fixture's teardown (which
// removes the directories the parent and the other children still work in) and the rest of
// the tests.

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <functional>
#include <ostream>
#include <string>

namespace tallymoor::testing {

// The exit status of a child whose body let an exception escape (what it said is on
// standard error).
inline constexpr int kChildThrew = 111;

// How a child ended.
struct ChildEnd {
  int exitCode = -1;  // when it ended by itself
  int signal = 0;     // the signal that ended it, or 0

  bool exitedWith(int code) const { return signal == 0 && exitCode == code; }
  bool killedBy(int which) const { return signal == which; }
  std::string text() const {
    if (signal != 0) return "ended by signal " + std::to_string(signal);
    if (exitCode == kChildThrew) return "ended by an exception (see its standard error)";
    if (exitCode < 0) return "never started";
    return "exit status " + std::to_string(exitCode);
  }
};

inline std::ostream& operator<<(std::ostream& out, const ChildEnd& end) {
  return out << end.text();
}

// Runs `body` in a forked child and returns at once: the child's pid, or -1 when none could
// be forked. What `body` returns is the child's exit status.
inline pid_t startInChild(const std::function<int()>& body) {
  std::fflush(nullptr);  // what is buffered now would otherwise be written by both
  const pid_t child = ::fork();
  if (child != 0) return child;
  int status = kChildThrew;
  try {
    status = body();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "child %d: %s\n", static_cast<int>(::getpid()), e.what());
  } catch (...) {
    std::fprintf(stderr, "child %d: an exception of an unknown type\n",
                 static_cast<int>(::getpid()));
  }
  std::fflush(nullptr);
  ::_exit(status);
}

// Waits until the child ends.
inline ChildEnd waitForChild(pid_t child) {
  ChildEnd end;
  if (child <= 0) return end;
  int status = 0;
  pid_t waited;
  do {
    waited = ::waitpid(child, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited != child) return end;
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
  return end;
}

// Runs `body` in a forked child and waits for it.
inline ChildEnd runInChild(const std::function<int()>& body) {
  return waitForChild(startInChild(body));
}

}  // namespace tallymoor::testing
