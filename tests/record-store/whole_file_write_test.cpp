// Saving a document whole: whatever call fails, the old file stays as it was and nothing
// half-written is left beside it.

#include "record-store/whole_file_write.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/faulty_file_system.h"
#include "support/temp_directory.h"

namespace tallymoor::testing {
namespace {

// Counts every directory entry, not only regular files, so a leftover temporary file of any kind
// raises the count above one.
std::size_t filesIn(const std::string& directory) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(directory),
                                                std::filesystem::directory_iterator{}));
}

TEST(WholeFileWrite, ReplacesTheFileWhole) {
  TempDirectory dir;
  writeFile(dir / "report.rtf", "old");
  ASSERT_EQ(writeWholeFile(dir / "report.rtf", "new contents"), 0);
  EXPECT_EQ(readFile(dir / "report.rtf"), "new contents");
  EXPECT_EQ(filesIn(dir.path()), 1u);
}

TEST(WholeFileWrite, AFailureAtAnyCallLeavesTheOldFile) {
  const std::string contents(100000, 'x');
  for (Fault fault : {Fault::Eio, Fault::NoSpace, Fault::ShortWrite}) {
    // The fault is put first on call 1, then on call 2, and so on. The loop ends with the first
    // run where the fault never strikes, meaning writeWholeFile made fewer calls than the count,
    // and that run must succeed.
    for (std::size_t at = 1;; ++at) {
      SCOPED_TRACE(::testing::Message() << "call " << at << " fault " << static_cast<int>(fault));
      TempDirectory dir;
      const std::string path = dir / "report.rtf";
      writeFile(path, "old");
      FaultyFileSystem faulty(at, fault);
      int result;
      {
        // The block limits the installation to the write alone; the reads below run after it
        // closes.
        InstalledFileSystem installed(faulty);
        result = writeWholeFile(path, contents);
      }
      if (!faulty.struck()) {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(readFile(path), contents);
        break;
      }
      const std::string now = readFile(path);
      // After a failure the file holds either the old text or, only when a call past the third
      // failed, the whole new text while an error is still reported.
      EXPECT_TRUE(now == "old" || (now == contents && result != 0 && at > 3))
          << "neither before nor after";
      if (now == "old") {
        EXPECT_NE(result, 0) << "a failure reported as success";
      }
      EXPECT_EQ(filesIn(dir.path()), 1u) << "a temporary file was left";
    }
  }
}

}  // namespace
}  // namespace tallymoor::testing
