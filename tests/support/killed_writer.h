#pragma once
// A writer process killed at a random moment: the child saves numbered things one after
// another and reports each number once its save returned; the parent kills it with SIGKILL
// after its first save plus a random delay, and learns which saves returned.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <vector>

#include "support/child_process.h"

namespace tallymoor::testing {

// Runs `save(id)` in a forked child for id = firstId, firstId + 1, ... until it is killed (a
// save that returns false or throws ends the child with an error). Returns the ids whose
// save returned.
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
  const pid_t child = startInChild([&] {
    ::close(saved[0]);
    for (std::uint32_t id = firstId;; ++id) {
      if (!save(id)) return 4;
      if (::write(saved[1], &id, sizeof id) != sizeof id) return 5;
    }
  });
  ::close(saved[1]);
  std::uint32_t id = 0;
  if (::read(saved[0], &id, sizeof id) == sizeof id) returned.insert(id);
  ::usleep(std::uniform_int_distribution<useconds_t>(0, maxDelayMicros)(random));
  ::kill(child, SIGKILL);
  const ChildEnd end = waitForChild(child);
  EXPECT_TRUE(end.killedBy(SIGKILL)) << "the writer ended by itself: " << end;
  while (::read(saved[0], &id, sizeof id) == sizeof id) returned.insert(id);
  ::close(saved[0]);
  return returned;
}

// Runs `write(w)` for w = 0 .. writers-1 in as many forked children at once and expects each
// to return true. Every writer has ended when it returns: the files outlive them all.
inline void runWritersAtOnce(int writers, const std::function<bool(int)>& write) {
  std::vector<pid_t> children;
  for (int w = 0; w < writers; ++w)
    children.push_back(startInChild([&] { return write(w) ? 0 : 3; }));
  for (std::size_t w = 0; w < children.size(); ++w) {
    const ChildEnd end = waitForChild(children[w]);
    EXPECT_TRUE(end.exitedWith(0)) << "writer " << w << " failed: " << end;
  }
}

}  // namespace tallymoor::testing
