#pragma once
// The outside programs a test starts, looked for before it starts any: a missing one fails
// the test with one line that names it and the Debian package that brings it, instead of a
// shell's "not found" for every command the test runs. tools/check_install_closure.py reads
// these declarations: each program a test starts must be declared in its file, with the
// package it comes from.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tallymoor::testing {

struct RequiredProgram {
  std::string_view name;
  std::string_view package;  // the Debian package scripts/install-deps.sh installs for it
};

// An executable file of that name in a directory of PATH.
inline bool onPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  std::string_view directories = path ? path : "/usr/bin:/bin";
  while (true) {
    const std::size_t end = directories.find(':');
    std::string directory(directories.substr(0, end));
    if (directory.empty()) directory = ".";
    if (::access((directory + "/" + std::string(program)).c_str(), X_OK) == 0) return true;
    if (end == std::string_view::npos) return false;
    directories.remove_prefix(end + 1);
  }
}

// "needs xwd (Debian package x11-apps), xprop (Debian package x11-utils): not found", or
// nothing when every program is there.
inline std::string missingPrograms(std::initializer_list<RequiredProgram> programs) {
  std::string missing;
  for (const RequiredProgram& program : programs)
    if (!onPath(program.name))
      missing += std::string(missing.empty() ? "needs " : ", ") + std::string(program.name) +
                 " (Debian package " + std::string(program.package) + ")";
  return missing.empty() ? missing : missing + ": not found";
}

}  // namespace tallymoor::testing

// Fails the test, and returns from the function it is written in, when one of the programs
// is not on the PATH. Written first in a test, or in its fixture's SetUp:
//   TALLYMOOR_REQUIRE_PROGRAMS({"xwd", "x11-apps"}, {"xprop", "x11-utils"});
#define TALLYMOOR_REQUIRE_PROGRAMS(...)                                                        \
  do {                                                                                         \
    const std::string tallymoorMissing = ::tallymoor::testing::missingPrograms({__VA_ARGS__}); \
    if (!tallymoorMissing.empty()) GTEST_FAIL() << tallymoorMissing;                           \
  } while (false)
