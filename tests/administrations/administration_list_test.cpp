/*
 * Tests loading and saving the list of administrations kept in "admin.vlt" in the record store's
 * base data directory. They also cover the checks that a new entry's code must pass. A fixture
 * builds a record store over a temporary start directory. Helpers turn rows into the exact bytes
 * that encode() produces, so a test can write a list, compare the file byte for byte afterwards,
 * and read it back through a fresh store as a later run would. Saves use a fixed creator and a
 * fixed clock, so the stamps of new entries are predictable. Tests cover file order, cut fields,
 * directories beside the list, refusals that leave the file unchanged, access failures and working
 * inside an already open file set.
 */
#include "administrations/administration_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "administrations/administration_directory.h"
#include "record-store/record_store.h"
#include "record-store/system_error.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

using testing::AsUnprivilegedUser;
using testing::fileExists;
using testing::readFile;
using testing::TempDirectory;
using testing::writeFile;

// A row as if already saved, with creator and stamp filled. With no name given, the name is
// derived from the code, so two calls with the same code compare equal.
AdministrationRow stored(const std::string& code, const std::string& name = "") {
  return {code, name.empty() ? "Books of " + code : name, "memo of " + code, "SYSTEM",
          "03-04-2023 09:08:07"};
}

// A row as the user enters it, with creator and stamp empty. The save tests expect these two
// fields to come back filled from kCreator and kNow.
AdministrationRow added(const std::string& code) {
  return {code, "New " + code, "fresh memo", "", ""};
}

// The expected file contents are the encoded records joined in row order, with nothing between
// them. An empty vector gives an empty string, which is what an empty admin.vlt holds.
std::string fileOf(const std::vector<AdministrationRow>& rows) {
  std::string contents;
  for (const AdministrationRow& row : rows) {
    Bytes bytes =
        AdministrationRecord{row.code, row.name, row.memo, row.creator, row.creationStamp}.encode();
    contents.append(bytes.begin(), bytes.end());
  }
  return contents;
}

// Keeps only the codes, for checks that must ignore names, memos and stamps.
std::vector<std::string> codesOf(const std::vector<AdministrationRow>& rows) {
  std::vector<std::string> codes;
  for (const AdministrationRow& row : rows) codes.push_back(row.code);
  return codes;
}

constexpr const char* kCreator = "ADMINISTRATOR";  // 13 characters, stored as 10
// Longer than the stamp field: the save test expects "05-06-2024 07:08:09 ", its first 20
// characters.
constexpr const char* kNow = "05-06-2024 07:08:09 and more";

// A start directory whose base data directory holds "admin.vlt", and its record store.
class AdministrationListTest : public ::testing::Test {
 protected:
  // dir_ is declared before store_, so it is built first and its path is valid here. The base data
  // directory is created so that writeList has somewhere to write.
  AdministrationListTest() : store_(dir_.path()) { std::filesystem::create_directories(base()); }

  // Ends in a separator, since file and directory names are appended to it by plain concatenation.
  std::string base() const { return store_.baseDataDirectory; }
  std::string listFile() const { return base() + "admin.vlt"; }
  void writeList(const std::vector<AdministrationRow>& rows) {
    writeFile(listFile(), fileOf(rows));
  }
  bool isDirectory(const std::string& path) const { return std::filesystem::is_directory(path); }

  // What a later run of the program reads back.
  std::vector<AdministrationRow> readBack() {
    // A new store over the same start directory, so nothing held in store_ can colour what is
    // read. EXPECT rather than ASSERT lets this helper return a value, and a failed open is
    // reported with the list's message.
    RecordStore fresh(dir_.path());
    AdministrationList list = loadAdministrations(fresh);
    EXPECT_TRUE(list.opened) << list.message;
    return list.rows;
  }

  AdministrationSave save(const std::vector<AdministrationRow>& rows) {
    // Every save in these tests stamps new entries with the same creator and time.
    return saveAdministrations(store_, rows, kCreator, FixedClock(kNow));
  }

  TempDirectory dir_;
  RecordStore store_;
};

// --- load --------------------------------------------------------------------------------

TEST_F(AdministrationListTest, LoadGivesEveryRecordInFileOrder) {
  // Codes out of alphabetical order and in mixed case, so a load that sorted them would fail the
  // equality below.
  const std::vector<AdministrationRow> rows = {stored("ZETA"), stored("alpha"), stored("Mid")};
  writeList(rows);
  AdministrationList list = loadAdministrations(store_);
  ASSERT_TRUE(list.opened);
  EXPECT_EQ(list.rows, rows);
  // A load that had to open the file set itself closes it again before returning.
  EXPECT_FALSE(store_.isSetOpen());
}

TEST_F(AdministrationListTest, AMissingOrEmptyListLoadsEmpty) {
  struct Case {
    const char* name;
    bool fileExists;
  };
  for (const Case& c : {Case{"no admin.vlt yet", false}, Case{"empty admin.vlt", true}}) {
    SCOPED_TRACE(c.name);
    // Start each case from no file, so the empty case writes a fresh one.
    std::filesystem::remove(listFile());
    if (c.fileExists) writeList({});
    AdministrationList list = loadAdministrations(store_);
    EXPECT_TRUE(list.opened);
    EXPECT_TRUE(list.rows.empty());
    EXPECT_TRUE(fileExists(listFile()));
  }
}

TEST_F(AdministrationListTest, LoadInsideAnOpenSetReadsThatSetAndLeavesItOpen) {
  writeList({stored("ONE"), stored("TWO")});
  // Opens a set that includes ADM. The load must reuse this set: afterwards the set is still open,
  // USE is still open and the nesting depth is back to 0.
  ASSERT_EQ(store_.OpenFileSet("USE;SYS;ADM;LAN;INS"), RecordStore::kOk);
  AdministrationList list = loadAdministrations(store_);
  EXPECT_EQ(codesOf(list.rows), (std::vector<std::string>{"ONE", "TWO"}));
  EXPECT_TRUE(store_.isSetOpen());
  EXPECT_EQ(store_.nestingDepth(), 0);
  EXPECT_TRUE(store_.isOpen(FileCode::USE));
  // The test opened the set, so it closes it.
  store_.CloseFileSet();
}

TEST_F(AdministrationListTest, ALoadThatCannotOpenTheListSaysWhy) {
  writeList({stored("ONE")});
  ::chmod(listFile().c_str(), 0444);
  AdministrationList list;
  {
    // Leaving this scope restores the user before the assertions and before the temporary
    // directory is removed.
    AsUnprivilegedUser unprivileged;
    list = loadAdministrations(store_);
  }
  EXPECT_FALSE(list.opened);
  // The message is the fixed prefix, two spaces, then the system's text for the error.
  EXPECT_EQ(list.message, "IO errorcode: adm5  " + systemErrorText(kAccessDenied));
  EXPECT_TRUE(list.rows.empty());
  EXPECT_FALSE(store_.isSetOpen());
}

// --- checks of a new entry ---------------------------------------------------------------

TEST(NewAdministrationCheckTest, ACodeIsCutToTenThenMustNameOneDirectoryAndBeNew) {
  const std::vector<std::string> codes = {"DEMO", "ABCDEFGHIJ", "Shop"};
  struct Case {
    const char* name;
    std::string typed;
    NewAdministrationCheck expected;
  };
  // Cutting to 10 comes before both checks. For example, "ABCDEFGHIJKLM" cuts to "ABCDEFGHIJ",
  // which is taken, but "ABCDEFGHIKLM" cuts to the new "ABCDEFGHIK". Likewise "ABCDEFGHIX/" loses
  // its slash and is valid, while in "ABCDEFGHI/" the slash is the tenth character and stays. Only
  // exact "." and ".." are refused, so "..." and ".hidden" pass. Codes compare case-sensitively.
  const std::vector<Case> cases = {
      {"plain new code", "NEWCO", NewAdministrationCheck::Valid},
      {"empty", "", NewAdministrationCheck::CodeMissing},
      {"exact duplicate", "DEMO", NewAdministrationCheck::Duplicate},
      {"other letter case is another code", "demo", NewAdministrationCheck::Valid},
      {"duplicate once cut to 10", "ABCDEFGHIJKLM", NewAdministrationCheck::Duplicate},
      {"new once cut to 10", "ABCDEFGHIKLM", NewAdministrationCheck::Valid},
      {"current directory", ".", NewAdministrationCheck::UnusableCode},
      {"parent directory", "..", NewAdministrationCheck::UnusableCode},
      {"path into the parent", "../escape", NewAdministrationCheck::UnusableCode},
      {"nested path", "a/b", NewAdministrationCheck::UnusableCode},
      {"slash alone", "/", NewAdministrationCheck::UnusableCode},
      {"slash as the tenth character", "ABCDEFGHI/", NewAdministrationCheck::UnusableCode},
      {"slash cut away", "ABCDEFGHIX/", NewAdministrationCheck::Valid},
      {"NUL character", std::string("A\0B", 3), NewAdministrationCheck::UnusableCode},
      {"dots in a longer name", "...", NewAdministrationCheck::Valid},
      {"leading dot", ".hidden", NewAdministrationCheck::Valid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(checkNewAdministration(codes, c.typed), c.expected);
  }
  // Codes longer than 10 keep their first 10 characters; shorter ones are unchanged.
  EXPECT_EQ(storedAdministrationCode("ABCDEFGHIJKLM"), "ABCDEFGHIJ");
  EXPECT_EQ(storedAdministrationCode("SHORT"), "SHORT");
}

TEST(NewAdministrationCheckTest, TheRefusalNamesTheCodeReadably) {
  EXPECT_EQ(unusableCodeMessage(".."),
            "The short name \"..\" cannot be the name of the administration's directory: it must "
            "not be empty, \".\" or \"..\", nor contain \"/\" or a NUL character.");
  // The NUL appears as "?" inside the quotes, so the message stays printable.
  EXPECT_NE(unusableCodeMessage(std::string("A\0B", 3)).find("\"A?B\""), std::string::npos);
}

// --- save --------------------------------------------------------------------------------

TEST_F(AdministrationListTest, SaveWritesTheListInItsOrderAndStampsOnlyNewEntries) {
  // The file on disk before the save, in a different order from the rows being saved.
  writeList({stored("ONE"), stored("TWO"), stored("THREE")});
  // The third row moved to the top, a new entry in the middle.
  const std::vector<AdministrationRow> rows = {stored("THREE"), stored("ONE"), added("NEWCO"),
                                               stored("TWO")};
  AdministrationSave result = save(rows);
  ASSERT_TRUE(result.opened);
  ASSERT_FALSE(result.refused);
  EXPECT_FALSE(store_.isSetOpen());

  AdministrationRow newco = added("NEWCO");
  // "ADMINISTRATOR" cut to the 10-character creator field, and kNow cut to 20 characters.
  newco.creator = "ADMINISTRA";
  newco.creationStamp = "05-06-2024 07:08:09 ";
  const std::vector<AdministrationRow> expected = {stored("THREE"), stored("ONE"), newco,
                                                   stored("TWO")};
  // The returned rows are the rows as stored, with the new entry's creator and stamp filled in.
  EXPECT_EQ(result.rows, expected);
  EXPECT_EQ(readBack(), expected);
  // Compares raw bytes too, so field padding and record order must match exactly.
  EXPECT_EQ(readFile(listFile()), fileOf(expected));

  // Only the new entry gets a directory; the stored ones are left as they are.
  EXPECT_TRUE(isDirectory(base() + "NEWCO"));
  // Stored entries get no directory, even when none exists on disk.
  for (const char* code : {"ONE", "TWO", "THREE"}) EXPECT_FALSE(fileExists(base() + code)) << code;
}

// A 15-character code, 40-character name and 250-character memo come back as 10, 30 and 200
// characters. The returned rows are cut the same way, and the directory takes the cut name.
TEST_F(AdministrationListTest, ALongCodeIsStoredCutAndItsDirectoryGetsTheCutName) {
  AdministrationRow longCode = added("LONGCOMPANYNAME");
  longCode.name = std::string(40, 'n');
  longCode.memo = std::string(250, 'm');
  AdministrationSave result = save({longCode});
  ASSERT_TRUE(result.opened);
  std::vector<AdministrationRow> back = readBack();
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].code, "LONGCOMPAN");
  EXPECT_EQ(back[0].name, std::string(30, 'n'));
  EXPECT_EQ(back[0].memo, std::string(200, 'm'));
  EXPECT_EQ(result.rows, back);
  EXPECT_TRUE(isDirectory(base() + "LONGCOMPAN"));
  EXPECT_FALSE(fileExists(base() + "LONGCOMPANYNAME"));
}

// A directory already present with files and mode 0750. Saving a new entry with that code must
// neither empty it nor change its permission bits.
TEST_F(AdministrationListTest, AnExistingDirectoryKeepsItsFiles) {
  std::filesystem::create_directories(base() + "OLDCO");
  writeFile(base() + "OLDCO/ledger.vlt", "accounts as they were");
  writeFile(base() + "OLDCO/notes.txt", "kept");
  ::chmod((base() + "OLDCO").c_str(), 0750);

  AdministrationSave result = save({added("OLDCO")});
  ASSERT_TRUE(result.opened);
  EXPECT_EQ(readFile(base() + "OLDCO/ledger.vlt"), "accounts as they were");
  EXPECT_EQ(readFile(base() + "OLDCO/notes.txt"), "kept");
  struct stat info {};
  ASSERT_EQ(::stat((base() + "OLDCO").c_str(), &info), 0);
  // Only the permission bits are compared; the file type bits are masked off.
  EXPECT_EQ(info.st_mode & 0777, 0750u);
  EXPECT_EQ(codesOf(readBack()), std::vector<std::string>{"OLDCO"});
}

// "DEMO" beside "Demo" counts as a different code, so it gets its own directory rather than
// reusing the existing one.
TEST_F(AdministrationListTest, ACodeDifferingOnlyInCaseGetsItsOwnDirectory) {
  writeList({stored("Demo")});
  std::filesystem::create_directories(base() + "Demo");
  AdministrationSave result = save({stored("Demo"), added("DEMO")});
  ASSERT_TRUE(result.opened);
  EXPECT_TRUE(isDirectory(base() + "Demo"));
  EXPECT_TRUE(isDirectory(base() + "DEMO"));
  EXPECT_EQ(codesOf(readBack()), (std::vector<std::string>{"Demo", "DEMO"}));
}

TEST_F(AdministrationListTest, ANewEntryWhoseCodeCannotNameADirectoryIsRefused) {
  const std::vector<AdministrationRow> before = {stored("ONE")};
  writeList(before);
  struct Case {
    const char* name;
    std::string code;
  };
  const std::vector<Case> cases = {
      {"parent directory", ".."},
      {"current directory", "."},
      {"path outside", "../outside"},
      {"nested path", "sub/dir"},
      {"empty", ""},
      {"NUL character", std::string("X\0Y", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case saves a valid stored row plus one bad new row. The whole save is refused, and the
    // file still holds only the row written before.
    AdministrationSave result = save({stored("ONE"), added(c.code)});
    EXPECT_TRUE(result.refused);
    // An empty code is refused with the same directory-name message as the other cases.
    EXPECT_EQ(result.message, unusableCodeMessage(c.code));
    EXPECT_EQ(readFile(listFile()), fileOf(before));
    EXPECT_FALSE(store_.isSetOpen());
  }
  // No directory was made above the start directory or inside a nested path.
  EXPECT_FALSE(fileExists(dir_ / "outside"));
  EXPECT_FALSE(fileExists(base() + "sub"));
}

TEST(AdministrationDirectoryTest, TheDirectoryMustBeOneNameBelowTheBaseAndFitTheField) {
  // One slash, 88 letters and one slash make 90 characters.
  const std::string base90 = "/" + std::string(88, 'b') + "/";  // 90 characters
  struct Case {
    const char* name;
    std::string base;
    std::string code;
    bool fits;
  };
  // With base90 and a 9-letter code, the directory is 90 + 9 + trailing "/" = 100 characters,
  // which fits. A 10-letter code gives 101, which does not. The message below shows the trailing
  // slash is counted.
  const std::vector<Case> cases = {
      {"a short base", "/srv/data/", "ACME", true},
      {"exactly 100 characters", base90, "ABCDEFGHI", true},
      {"one character more", base90, "ABCDEFGHIJ", false},
      {"a climbing code", "/srv/data/", "../../ESC", false},
      {"the parent", "/srv/data/", "..", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string problem = administrationDirectoryProblem(c.base, c.code);
    EXPECT_EQ(problem.empty(), c.fits) << problem;
    // For codes that cannot name a directory, the problem text is exactly the refusal message from
    // unusableCodeMessage.
    if (!isUsableDirectoryName(c.code)) {
      EXPECT_EQ(problem, unusableCodeMessage(c.code));
    }
  }
  EXPECT_EQ(administrationDirectoryProblem(base90, "ABCDEFGHIJ"),
            "The directory of the administration \"ABCDEFGHIJ\" would be " + base90 +
                "ABCDEFGHIJ/, longer than the 100 characters the program can keep; choose a "
                "shorter short name or a shorter data directory.");
}

TEST_F(AdministrationListTest, ANewEntryWhoseDirectoryWouldNotFitIsRefused) {
  // A base data directory of 94 characters: a code of 5 fits (100), one of 6 does not.
  ASSERT_LT(dir_.path().size(), 90u);
  // The path, the join's separator, the padding of 94 - size - 2 characters and the final "/" add
  // up to 94 characters. A code of 5 then gives 94 + 5 + 1 = 100 and fits; a code of 6 gives 101
  // and does not.
  store_.baseDataDirectory = dir_ / (std::string(94 - dir_.path().size() - 2, 'd') + "/");
  ASSERT_EQ(base().size(), 94u);
  std::filesystem::create_directories(base());
  const std::vector<AdministrationRow> before = {stored("ONE")};
  writeList(before);
  AdministrationSave fits = save({stored("ONE"), added("FIVE5")});
  ASSERT_TRUE(fits.opened && !fits.refused) << fits.message;
  EXPECT_TRUE(isDirectory(base() + "FIVE5"));
  // Restores the one-row file, since the first save added FIVE5 to it.
  writeList(before);
  const std::string code = "SIXSIX";
  AdministrationSave result = save({stored("ONE"), added(code)});
  EXPECT_TRUE(result.refused);
  EXPECT_EQ(result.message, administrationDirectoryProblem(base(), code));
  EXPECT_EQ(readFile(listFile()), fileOf(before));
  EXPECT_FALSE(fileExists(base() + code));
}

TEST_F(AdministrationListTest, AStoredEntryWithAStrangeCodeIsKeptWithoutADirectory) {
  // Written by some other tool: the entry is not lost, and nothing is made for it.
  const std::vector<AdministrationRow> rows = {stored("../odd"), added("NEWCO")};
  AdministrationSave result = save(rows);
  ASSERT_TRUE(result.opened);
  ASSERT_FALSE(result.refused);
  // The stored entry with a climbing code keeps its place in the list, and no directory is made
  // for it.
  EXPECT_EQ(codesOf(readBack()), (std::vector<std::string>{"../odd", "NEWCO"}));
  EXPECT_FALSE(fileExists(dir_ / "odd"));
  EXPECT_TRUE(isDirectory(base() + "NEWCO"));
}

TEST_F(AdministrationListTest, ASaveThatCannotOpenTheListWritesAndMakesNothing) {
  const std::vector<AdministrationRow> before = {stored("ONE")};
  writeList(before);
  ::chmod(listFile().c_str(), 0444);
  AdministrationSave result;
  {
    AsUnprivilegedUser unprivileged;
    // Like the failing load, this runs without privileges against a read-only list.
    result = save({stored("ONE"), added("NEWCO")});
  }
  EXPECT_FALSE(result.opened);
  EXPECT_EQ(result.message, "IO errorcode: adm5  " + systemErrorText(kAccessDenied));
  // Nothing is written and no directory is made when the list cannot be opened.
  EXPECT_EQ(readFile(listFile()), fileOf(before));
  EXPECT_FALSE(fileExists(base() + "NEWCO"));
  EXPECT_FALSE(store_.isSetOpen());
}

TEST_F(AdministrationListTest, ADirectoryThatCannotBeMadeEndsTheSaveWithTheListUntouched) {
  const std::vector<AdministrationRow> before = {stored("ONE"), stored("TWO")};
  writeList(before);
  // A plain file named CLASH occupies the place where that entry's directory would go.
  writeFile(base() + "CLASH", "a file where the directory would go");
  try {
    (void)save({stored("ONE"), added("FIRST"), added("CLASH"), stored("TWO")});
    FAIL() << "no IoError";
  } catch (const IoError& e) {
    // The error code is the system's EEXIST offset by kOtherErrorBase, and the message names the
    // blocked path.
    EXPECT_EQ(e.code(), kOtherErrorBase + EEXIST);
    EXPECT_NE(std::string(e.what()).find(base() + "CLASH"), std::string::npos) << e.what();
  }
  // After the throw, the file still holds the old rows, the blocking file is untouched and the set
  // is closed.
  EXPECT_EQ(readFile(listFile()), fileOf(before));
  EXPECT_EQ(readFile(base() + "CLASH"), "a file where the directory would go");
  EXPECT_FALSE(store_.isSetOpen());
}

TEST_F(AdministrationListTest, DirectoriesGoBesideTheListInTheStoresBaseDataDirectory) {
  // The system settings name another base data directory than the default one.
  store_.baseDataDirectory = dir_ / "books/";
  // The base directory does not exist yet, so the save must create it before writing the list and
  // the new entry's directory there.
  ASSERT_FALSE(fileExists(store_.baseDataDirectory));
  AdministrationSave result = save({added("NEWCO")});
  ASSERT_TRUE(result.opened);
  EXPECT_TRUE(isDirectory(dir_ / "books/NEWCO"));
  EXPECT_EQ(readFile(dir_ / "books/admin.vlt"), fileOf(result.rows));
}

TEST_F(AdministrationListTest, AnEmptyListEmptiesTheFile) {
  writeList({stored("ONE")});
  std::filesystem::create_directories(base() + "ONE");
  // Saving no rows leaves a zero-byte file.
  AdministrationSave result = save({});
  ASSERT_TRUE(result.opened);
  EXPECT_EQ(readFile(listFile()), "");
  EXPECT_TRUE(isDirectory(base() + "ONE")) << "a dropped entry's directory stays on disk";
}

TEST_F(AdministrationListTest, ALongListKeepsEveryEntryInOrder) {
  std::vector<AdministrationRow> rows;
  // Even indices are new entries and odd ones are stored. The check below therefore expects
  // "ADMINISTRA" on even rows and "SYSTEM" on odd ones.
  for (int i = 0; i < 130; ++i)
    rows.push_back(i % 2 ? stored("CO" + std::to_string(i)) : added("CO" + std::to_string(i)));
  AdministrationSave result = save(rows);
  ASSERT_TRUE(result.opened);
  std::vector<AdministrationRow> back = readBack();
  ASSERT_EQ(back.size(), 130u);
  for (std::size_t i = 0; i < back.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back[i].code, "CO" + std::to_string(i));
    EXPECT_EQ(back[i].creator, i % 2 ? "SYSTEM" : "ADMINISTRA");
  }
  // CO128 has an even index, so it is a new entry and gets a directory.
  EXPECT_TRUE(isDirectory(base() + "CO128"));
}

TEST_F(AdministrationListTest, SaveInsideAnOpenSetWritesThroughThatSet) {
  writeList({stored("ONE")});
  // With the set already open, the save writes through it. Afterwards the set is still open with
  // nesting back at 0, and the data is visible to a fresh store once the set is closed.
  ASSERT_EQ(store_.OpenFileSet("USE;SYS;ADM;LAN;INS"), RecordStore::kOk);
  AdministrationSave result = save({stored("ONE"), added("NEWCO")});
  ASSERT_TRUE(result.opened);
  EXPECT_TRUE(store_.isSetOpen());
  EXPECT_EQ(store_.nestingDepth(), 0);
  store_.CloseFileSet();
  EXPECT_EQ(codesOf(readBack()), (std::vector<std::string>{"ONE", "NEWCO"}));
}

}  // namespace
}  // namespace tallymoor
