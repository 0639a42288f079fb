#pragma once
// A writer process killed at a random moment: the child saves numbered things one after
// another and reports each number once its save returned; the parent kills it with SIGKILL
// after its first save plus a random delay, and learns which saves returned.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <random>
#include <set>

namespace tallymoor::testing {

// Runs `save(id)` in a forked child for id = firstId, firstId + 1, ... until it is killed (a
// save that returns false ends the child with an error). Returns the ids whose save returned.
// The kill comes 0 to `maxDelayMicros` after the first save returned.
inline std::set<std::uint32_t> runKilledWriter(const std::function<bool(std::uint32_t)>& save,
                                               std::uint32_t firstId, std::mt19937_64& random,
                                               useconds_t maxDelayMicros) {
  std::set<std::uint32_t> returned;
  int saved[2];
  if (::pipe(saved) != 0) {
    ADD_FAILURE() << "no pipe";
    return returned;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(saved[0]);
    for (std::uint32_t id = firstId;; ++id) {
      if (!save(id)) ::_exit(4);
      if (::write(saved[1], &id, sizeof id) != sizeof id) ::_exit(5);
    }
  }
  ::close(saved[1]);
  std::uint32_t id = 0;
  if (::read(saved[0], &id, sizeof id) == sizeof id) returned.insert(id);
  ::usleep(std::uniform_int_distribution<useconds_t>(0, maxDelayMicros)(random));
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself: " << WEXITSTATUS(status);
  while (::read(saved[0], &id, sizeof id) == sizeof id) returned.insert(id);
  ::close(saved[0]);
  return returned;
}

// Runs `write(w)` for w = 0 .. writers-1 in as many forked children at once and expects each
// to return true.
inline void runWritersAtOnce(int writers, const std::function<bool(int)>& write) {
  std::vector<pid_t> children;
  for (int w = 0; w < writers; ++w) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(write(w) ? 0 : 3);
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed: " << status;
  }
}

}  // namespace tallymoor::testing
