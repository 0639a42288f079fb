// The helpers that every test which forks or starts an outside program goes through: a
// forked child never comes back into the test framework, and a missing program is named in
// one line with its package.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <stdexcept>
#include <string>

#include "support/child_process.h"
#include "support/required_programs.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

using testing::ChildEnd;
using testing::runInChild;
using testing::TempDirectory;

// Whatever the child's body does, the parent's objects are not torn down a second time in
// the child: the directory the parent works in outlives a child that throws.
TEST(TestChild, AChildEndsWithItsOwnStatusAndNeverRunsTheParentsTeardown) {
  struct Case {
    const char* name;
    std::function<int()> body;
    int exitCode;
  };
  const Case cases[] = {
      {"returns", [] { return 7; }, 7},
      {"throws a std::exception", []() -> int { throw std::runtime_error("refused"); },
       testing::kChildThrew},
      {"throws something else", []() -> int { throw 42; }, testing::kChildThrew},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDirectory parentsDirectory;
    testing::writeFile(parentsDirectory / "books", "kept");
    const ChildEnd end = runInChild(c.body);
    EXPECT_TRUE(end.exitedWith(c.exitCode)) << end;
    EXPECT_EQ(testing::readFile(parentsDirectory / "books"), "kept");
  }
}

TEST(TestChild, AKilledChildIsToldApartFromOneThatEnded) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = testing::startInChild([&] {
    const char byte = 1;
    (void)::write(ready[1], &byte, 1);
    ::pause();
    return 0;
  });
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);
  ::kill(child, SIGKILL);
  const ChildEnd end = testing::waitForChild(child);
  EXPECT_TRUE(end.killedBy(SIGKILL)) << end;
  EXPECT_FALSE(end.exitedWith(0));
  EXPECT_EQ(end.text(), "ended by signal 9");
}

// A child forked any other way may let an exception carry it back into the test framework.
TEST(TestChild, EveryTestForksThroughTheSharedHelper) {
  const std::filesystem::path tests = TALLYMOOR_SOURCE_DIR "/tests";
  const std::regex forkCall("\\bv?fork\\s*\\(");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(tests)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".cpp" && extension != ".h") continue;
    if (entry.path() == tests / "support/child_process.h") continue;
    EXPECT_FALSE(std::regex_search(testing::readFile(entry.path().string()), forkCall))
        << entry.path() << " forks by itself: use startInChild or runInChild";
  }
}

TEST(RequiredPrograms, AMissingProgramIsNamedWithItsPackageInOneLine) {
  EXPECT_EQ(testing::missingPrograms({{"sh", "dash"}}), "");
  EXPECT_EQ(testing::missingPrograms({{"sh", "dash"},
                                      {"tallymoor-no-such-program", "tallymoor-tools"},
                                      {"tallymoor-nor-this-one", "tallymoor-extras"}}),
            "needs tallymoor-no-such-program (Debian package tallymoor-tools), "
            "tallymoor-nor-this-one (Debian package tallymoor-extras): not found");
}

}  // namespace
}  // namespace tallymoor
