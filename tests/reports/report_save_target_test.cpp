// Where a report may be saved: never over the administrations' data or the installation's
// files, however the path is written.

#include "reports/jobs/report_save_target.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/record_file_contents.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

namespace fs = std::filesystem;
using testing::TempDirectory;

// Each case gives a target path and whether isProgramFile must refuse it. The files and links are
// real, made under a fresh temporary directory.
TEST(ReportSaveTarget, TheDataAndTheInstallationsFilesAreRefusedHoweverThePathIsWritten) {
  TempDirectory root;
  const std::string start = root / "start";
  const std::string moved = root / "books";  // where the settings put the administrations
  const std::string out = root / "out";
  for (const std::string& directory : {start + "/data/ACME", moved + "/SHOP", out + "/sub"})
    fs::create_directories(directory);
  testing::writeFile(start + "/data/ACME/book.vlt", "journal");
  testing::writeFile(moved + "/SHOP/book.vlt", "journal");
  // Links lead from the out directory into the data: a directory link, a link to a file, a link to
  // a file that does not exist, and a relative link.
  fs::create_directory_symlink(start + "/data/ACME", out + "/to-acme");
  fs::create_symlink(start + "/data/ACME/book.vlt", out + "/to-book.rtf");
  fs::create_symlink(start + "/data/ACME/new.rtf", out + "/dangling.rtf");
  // The relative target resolves against out/sub and reaches start/vlt010005.lan, which is never
  // created.
  fs::create_symlink("../../start/vlt010005.lan", out + "/sub/to-language.rtf");

  RecordStore store(start);
  // The data is moved away from start, yet the cases below still refuse start/data, so both places
  // count.
  store.baseDataDirectory = moved + "/";
  store.administrationDirectory = moved + "/SHOP/";
  // Taken after the two assignments, so the moved directories are part of the places.
  const ProgramPlaces places = programPlacesOf(store);

  struct Case {
    const char* name;
    std::string target;
    bool refused;
  };
  // The allowed cases show that matching goes by whole path parts and by place: "database.rtf" and
  // "data2" only begin like "data", and a template's name counts only in the start directory.
  const Case cases[] = {
      {"the journal", start + "/data/ACME/book.vlt", true},
      {"a new file among the books", start + "/data/ACME/report.rtf", true},
      {"the administrations' list", start + "/data/admin.vlt", true},
      {"back in through ..", out + "/../start/data/ACME/book.vlt", true},
      {"a detour through ..", start + "/data/ACME/../ACME/./book.vlt", true},
      {"doubled slashes", start + "//data//ACME//book.vlt", true},
      {"a trailing slash", start + "/data/ACME/", true},
      {"the data directory itself", start + "/data", true},
      {"the moved base data directory", moved + "/SHOP/book.vlt", true},
      {"a linked directory", out + "/to-acme/book.vlt", true},
      {"a link to the journal", out + "/to-book.rtf", true},
      {"a link to a file not there yet", out + "/dangling.rtf", true},
      {"a relative link to the language file", out + "/sub/to-language.rtf", true},
      {"out of a linked directory with ..", out + "/to-acme/../admin.vlt", true},
      {"the system parameters", start + "/sysparm010000.vlt", true},
      {"the users", start + "/sub/../user.vlt", true},
      {"a rollback copy of the users", start + "/user.vlt.rollback", true},
      {"the language file", start + "/vlt010005.lan", true},
      {"a help text", start + "/helpNederlands.rtf", true},
      {"a report template", start + "/balancetemplate.rtf", true},
      {"a report in the start directory", start + "/report.rtf", false},
      {"a name that begins like the data directory", start + "/database.rtf", false},
      {"a directory beside the data", start + "/data2/report.rtf", false},
      {"a report elsewhere", out + "/report.rtf", false},
      {"a template's name elsewhere", out + "/balancetemplate.rtf", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // true means the target is refused.
    EXPECT_EQ(isProgramFile(c.target, places), c.refused) << c.target;
  }
}

}  // namespace
}  // namespace tallymoor
