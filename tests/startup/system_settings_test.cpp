/*
 * Table-driven checks of the start-up settings helpers: which language is shown, when the news
 * check falls due, how directory trees and data directories are made, and which directory a chosen
 * file gives. Each case list runs under SCOPED_TRACE so that a failure names its case. The
 * directory checks work inside a TempDirectory, so nothing outside it is touched.
 */
#include "startup/system_settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "record-store/system_error.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

using namespace std::chrono;

TEST(SystemSettings, TheInstallersLanguageWinsOverTheStoredOne) {
  struct Case {
    const char* code;
    const char* stored;
    const char* shown;
  };
  // The installer's code picks the language only for the codes mapped here. An unknown code such
  // as "XX", "FR" or an empty code keeps the stored language.
  const Case cases[] = {{"NL", "English", "Nederlands"},    {"DU", "English", "Deutsch"},
                        {"GB", "Deutsch", "English"},       {"XX", "Deutsch", "Deutsch"},
                        {"FR", "Nederlands", "Nederlands"}, {"", "English", "English"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(shownLanguage(c.code, c.stored), c.shown);
  }
}

TEST(SystemSettings, TheNewsCheckMovesOnInStepsOfNinetyDays) {
  struct Case {
    const char* name;
    const char* newsDate;
    Date today;
    const char* setting;
    std::optional<std::string> due;
  };
  // Worked steps from 20080101 in the leap year 2008: adding 90 days gives 20080331, and another
  // 90 gives 20080629. With today at 20080520 the first step is already past, so the due date is
  // the first step on or after today. A step that equals today is due as it is, and a news date
  // that is not before today is not yet due.
  const Case cases[] = {
      {"steps past today", "20080101", 2008y / May / 20, "T", "20080629"},
      {"one step lands on today", "20080101", 2008y / March / 31, "T", "20080331"},
      {"not yet due", "20080520", 2008y / May / 20, "T", std::nullopt},
      {"news check off", "20080101", 2008y / May / 20, "F", std::nullopt},
      {"tips off, news on is never checked", "20080101", 2008y / May / 20, "U", std::nullopt},
      {"a broken date is left alone", "2008xx01", 2008y / May / 20, "T", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(dueNewsDate(c.newsDate, c.today, c.setting), c.due);
  }
}

TEST(SystemSettings, TheDirectoryTreeIsCreatedPartByPart) {
  testing::TempDirectory root;
  // The trailing separator marks the last part as a directory, so both "Acct" and "Acct/Data" are
  // made.
  createDirectoryTree(root / "Acct/Data/");
  EXPECT_TRUE(std::filesystem::is_directory(root / "Acct/Data"));
  // Without a trailing separator the last part is a directory too; "empty" is skipped.
  createDirectoryTree(root / "Acct/empty/More");
  EXPECT_TRUE(std::filesystem::is_directory(root / "Acct/More"));
  EXPECT_FALSE(std::filesystem::exists(root / "Acct/empty"));
  // An existing tree is fine.
  EXPECT_NO_THROW(createDirectoryTree(root / "Acct/Data/"));

  testing::writeFile(root / "file", "");
  // A plain file where a directory part should be makes the call throw IoError rather than return
  // quietly.
  EXPECT_THROW(createDirectoryTree(root / "file/below/"), IoError);
}

TEST(SystemSettings, ATypedDirectoryGetsItsTrailingSlash) {
  // Only a missing slash is added; one that is already there is not doubled.
  EXPECT_EQ(withTrailingSlash("/srv/books"), "/srv/books/");
  EXPECT_EQ(withTrailingSlash("/srv/books/"), "/srv/books/");
  EXPECT_EQ(withTrailingSlash(""), "") << "empty means the default directory";
}

TEST(SystemSettings, ADataDirectoryIsMadeWhenMissingAndRefusedWhenItCannotHoldFiles) {
  testing::TempDirectory root;
  testing::writeFile(root / "file", "");
  struct Case {
    const char* name;
    std::string directory;
    const char* refusal;  // what the refusal says after the directory's name; null: ready
  };
  const std::vector<Case> cases = {
      {"missing: made", root / "new/data/", nullptr},
      {"existing", root / "new/", nullptr},
      {"empty: the default", "", nullptr},
      {"a plain file", root / "file/", "it is a file, not a directory."},
      {"below a plain file", root / "file/below/", "it cannot be made ("},
      {"too long", root / (std::string(100, 'x') + "/"), "it is longer than 100 characters."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string problem = prepareDataDirectory(c.directory);
    if (!c.refusal) {
      EXPECT_EQ(problem, "");
      if (!c.directory.empty()) {
        EXPECT_TRUE(std::filesystem::is_directory(c.directory));
      }
      continue;
    }
    // rfind with start 0 checks that the text begins with this refusal. The directory is quoted
    // exactly as given, trailing slash included.
    EXPECT_EQ(
        problem.rfind("The data directory \"" + c.directory + "\" cannot be used: " + c.refusal, 0),
        0u)
        << problem;
    EXPECT_TRUE(problem.ends_with(" The directory was not changed.")) << problem;
  }
  // The name that is too long is refused before anything is made on disk.
  EXPECT_FALSE(std::filesystem::exists(root / std::string(100, 'x')));
}

TEST(SystemSettings, AChosenFileGivesItsDirectory) {
  EXPECT_EQ(directoryOfChosenFile("/srv/books/admin.vlt"), "/srv/books/");
  // Only a file named admin.vlt gives its directory here. Another name in the same directory, or a
  // bare name with no directory, gives an empty result.
  EXPECT_EQ(directoryOfChosenFile("/srv/books/forceerleeg.vlt"), "");
  EXPECT_EQ(directoryOfChosenFile("admin.vlt"), "");
}

}  // namespace
}  // namespace tallymoor
