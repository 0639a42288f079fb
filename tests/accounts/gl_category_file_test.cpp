/*
 * Tests the general-ledger category file functions and the check of whether an account uses a
 * category, against real files in a temporary administration directory. loadCategories reads the
 * category records into rows and maps each stored kind text to a CategoryKind. saveCategories
 * writes the rows back in list order, stamping rows that have no user yet with the login user and
 * the clock. findCategoryUse scans the account file for an exact category name. A failed open must
 * report the file code and system text and change nothing, and how each call treats a file set the
 * caller already opened is checked separately.
 */
#include "accounts/gl_category_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "record-store/record_store.h"
#include "record-store/system_error.h"
#include "records/gl_account_record.h"
#include "support/record_file_contents.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

using testing::fileOf;

using testing::AsUnprivilegedUser;
using testing::readFile;
using testing::TempDirectory;
using testing::writeFile;

// Short names for the two kinds a loaded row can have.
constexpr CategoryKind kBalance = CategoryKind::BalanceSheet;
constexpr CategoryKind kProfitLoss = CategoryKind::ProfitAndLoss;

// A record as stored: the raw kind text, the name, and the user and stamp of an earlier save.
GlCategoryRecord storedRecord(const char* kind, const std::string& name) {
  return {kind, name, "SYSTEM", "03-04-2023 09:08:07"};
}

// An account with just enough fields for the in-use tests; the category is the field they vary.
GlAccountRecord account(const std::string& number, const std::string& category) {
  GlAccountRecord a;
  a.number = number;
  a.caption = "Account " + number;
  a.type = "D";
  a.category = category;
  return a;
}

constexpr const char* kUser = "CHIEFACCOUNTANT";  // stored as CHIEFACCOU
constexpr const char* kNow = "05-06-2024 07:08:09";

// An administration directory with its category and account files, and a record store
// pointed at it.
class GlCategoryFileTest : public ::testing::Test {
 protected:
  GlCategoryFileTest() : store_(dir_.path()) {
    store_.administrationDirectory = dir_ / "data/ACME/";
    std::filesystem::create_directories(store_.administrationDirectory);
  }

  // ledgerct.vlt holds the categories, and ledger.vlt holds the accounts that the in-use check
  // scans.
  std::string categoryFile() const { return store_.administrationDirectory + "ledgerct.vlt"; }
  std::string accountFile() const { return store_.administrationDirectory + "ledger.vlt"; }
  void writeCategories(const std::vector<GlCategoryRecord>& records) {
    writeFile(categoryFile(), fileOf(records));
  }
  void writeAccounts(const std::vector<GlAccountRecord>& accounts) {
    writeFile(accountFile(), fileOf(accounts));
  }
  std::string accessDenied(const char* code) const {
    // Failure text: IO errorcode, the file code, a 5, two blanks, then the system text, so a test
    // can tell which of the two files failed.
    return std::string("IO errorcode: ") + code + "5  " + systemErrorText(kAccessDenied);
  }

  TempDirectory dir_;
  RecordStore store_;
};

// --- load --------------------------------------------------------------------------------

TEST_F(GlCategoryFileTest, LoadGivesEveryCategoryInFileOrder) {
  // The third record has a kind text that matches neither kind constant. It loads as profit and
  // loss, and its empty user and stamp stay empty.
  writeCategories({storedRecord(kProfitAndLossKind, "Turnover"),
                   storedRecord(kBalanceSheetKind, "Fixed assets"),
                   {"Something else", "Odd kind", "", ""}});
  CategoryList list = loadCategories(store_);
  ASSERT_TRUE(list.opened);
  const std::vector<GlCategoryRow> expected = {
      {kProfitLoss, "Turnover", "SYSTEM", "03-04-2023 09:08:07"},
      {kBalance, "Fixed assets", "SYSTEM", "03-04-2023 09:08:07"},
      {kProfitLoss, "Odd kind", "", ""},
  };
  EXPECT_EQ(list.rows, expected);
  EXPECT_FALSE(store_.isSetOpen());
}

TEST_F(GlCategoryFileTest, AMissingOrEmptyFileLoadsAsAnEmptyList) {
  // A missing file and a zero-length one both load as an empty list that counts as opened. The
  // file exists afterwards, so a load creates it when it is absent.
  for (bool exists : {false, true}) {
    SCOPED_TRACE(exists ? "empty file" : "no file yet");
    std::filesystem::remove(categoryFile());
    if (exists) writeCategories({});
    CategoryList list = loadCategories(store_);
    EXPECT_TRUE(list.opened);
    EXPECT_TRUE(list.rows.empty());
    EXPECT_TRUE(std::filesystem::exists(categoryFile()));
  }
}

TEST_F(GlCategoryFileTest, LoadTakesOverTheSetTheMenuHandedOverAndClosesIt) {
  writeCategories({storedRecord(kBalanceSheetKind, "Debtors")});
  // Unlike the in-use check, the load closes a set opened before it, here one holding only GLC.
  ASSERT_EQ(store_.OpenFileSet("GLC;"), RecordStore::kOk);
  CategoryList list = loadCategories(store_);
  ASSERT_TRUE(list.opened);
  ASSERT_EQ(list.rows.size(), 1u);
  EXPECT_EQ(list.rows[0].name, "Debtors");
  EXPECT_FALSE(store_.isSetOpen());
}

TEST_F(GlCategoryFileTest, ALoadThatCannotOpenTheFileSaysWhyAndReadsNothing) {
  writeCategories({storedRecord(kBalanceSheetKind, "Debtors")});
  ::chmod(categoryFile().c_str(), 0444);
  CategoryList list;
  {
    // Inside this scope the read-only bits apply, so the load is refused with the GLC text and no
    // rows.
    AsUnprivilegedUser unprivileged;
    list = loadCategories(store_);
  }
  EXPECT_FALSE(list.opened);
  EXPECT_EQ(list.message, accessDenied("GLC"));
  EXPECT_TRUE(list.rows.empty());
  EXPECT_FALSE(store_.isSetOpen());
}

// --- save --------------------------------------------------------------------------------

TEST_F(GlCategoryFileTest, SaveWritesTheListInItsOrderStampingOnlyNewRows) {
  writeCategories({storedRecord(kBalanceSheetKind, "Fixed assets"),
                   storedRecord(kProfitAndLossKind, "Turnover"),
                   {"Other text", "Costs", "OLD", "X"}});
  CategoryList list = loadCategories(store_);
  ASSERT_TRUE(list.opened);
  // Moved up one place, a row added in the middle.
  std::swap(list.rows[0], list.rows[1]);
  // The inserted row has an empty user and stamp, and the save treats it as new.
  list.rows.insert(list.rows.begin() + 1, {kBalance, "Stock", "", ""});

  // FixedClock gives the save a known time. In the expected file the new row carries the login
  // name cut to 10 characters and that time, the moved rows keep their old stamps, and the odd
  // kind text is written back as the profit-and-loss text.
  CategoryFileOutcome outcome = saveCategories(store_, list.rows, kUser, FixedClock(kNow));
  ASSERT_TRUE(outcome.opened);
  EXPECT_FALSE(store_.isSetOpen());
  EXPECT_EQ(readFile(categoryFile()),
            fileOf<GlCategoryRecord>({storedRecord(kProfitAndLossKind, "Turnover"),
                                      {kBalanceSheetKind, "Stock", "CHIEFACCOU", kNow},
                                      storedRecord(kBalanceSheetKind, "Fixed assets"),
                                      {kProfitAndLossKind, "Costs", "OLD", "X"}}));
}

TEST_F(GlCategoryFileTest, SavingAShorterListCutsTheFile) {
  writeCategories({storedRecord(kBalanceSheetKind, "A"), storedRecord(kBalanceSheetKind, "B"),
                   storedRecord(kBalanceSheetKind, "C")});
  // Saving one row over three leaves exactly one record, and saving an empty list leaves a
  // zero-length file, so the save cuts away whatever the old file held beyond the list.
  ASSERT_TRUE(saveCategories(store_, {{kBalance, "B", "SYSTEM", "03-04-2023 09:08:07"}}, kUser,
                             FixedClock(kNow))
                  .opened);
  EXPECT_EQ(readFile(categoryFile()),
            fileOf<GlCategoryRecord>({storedRecord(kBalanceSheetKind, "B")}));
  ASSERT_TRUE(saveCategories(store_, {}, kUser, FixedClock(kNow)).opened);
  EXPECT_EQ(std::filesystem::file_size(categoryFile()), 0u);
}

TEST_F(GlCategoryFileTest, ASaveThatCannotOpenTheFileWritesNothing) {
  const std::string before = fileOf<GlCategoryRecord>({storedRecord(kBalanceSheetKind, "Debtors")});
  writeFile(categoryFile(), before);
  ::chmod(categoryFile().c_str(), 0444);
  CategoryFileOutcome outcome;
  {
    AsUnprivilegedUser unprivileged;
    outcome = saveCategories(store_, {{kProfitLoss, "Other", "", ""}}, kUser, FixedClock(kNow));
  }
  // The read-only file refuses the save with the GLC text; the old bytes stay and no set is left
  // open.
  EXPECT_FALSE(outcome.opened);
  EXPECT_EQ(outcome.message, accessDenied("GLC"));
  EXPECT_EQ(readFile(categoryFile()), before);
  EXPECT_FALSE(store_.isSetOpen());
}

// --- in use ------------------------------------------------------------------------------

TEST_F(GlCategoryFileTest, ACategoryIsInUseWhenAnAccountNamesItExactly) {
  // Three accounts, the last one without a category.
  writeAccounts(
      {account("1000", "Fixed assets"), account("8000", "Turnover"), account("9000", "")});
  struct Case {
    const char* name;
    const char* category;
    bool inUse;
  };
  // Matching is exact: letter case and trailing blanks count. The empty name matches nothing, even
  // though account 9000 has an empty category.
  const std::vector<Case> cases = {
      {"named by the first account", "Fixed assets", true},
      {"named by the last account with a category", "Turnover", true},
      {"other letter case", "turnover", false},
      {"a trailing blank", "Turnover ", false},
      {"named by no account", "Stock", false},
      {"the empty place of the list", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CategoryUse use = findCategoryUse(store_, c.category);
    EXPECT_TRUE(use.opened);
    EXPECT_EQ(use.inUse, c.inUse);
    EXPECT_FALSE(store_.isSetOpen());
  }
}

TEST_F(GlCategoryFileTest, TheInUseTestReadsInsideTheSelectSetAndLeavesItOpen) {
  writeAccounts({account("1000", "Debtors")});
  // The caller opens the select set first. The in-use check reads the accounts inside it and
  // returns with the set still open, at the same nesting depth and with GLC still in it.
  ASSERT_EQ(store_.OpenFileSet(kCategorySelectSet), RecordStore::kOk);
  CategoryUse use = findCategoryUse(store_, "Debtors");
  EXPECT_TRUE(use.inUse);
  EXPECT_TRUE(store_.isSetOpen());
  EXPECT_EQ(store_.nestingDepth(), 0);
  EXPECT_TRUE(store_.isOpen(FileCode::GLC));
  store_.CloseFileSet();
  EXPECT_FALSE(store_.isSetOpen());
}

TEST_F(GlCategoryFileTest, WithoutAnAccountFileNoCategoryIsInUse) {
  // No account file has been written, so the scan finds nothing and still reports the open as
  // successful.
  CategoryUse use = findCategoryUse(store_, "Debtors");
  EXPECT_TRUE(use.opened);
  EXPECT_FALSE(use.inUse);
}

TEST_F(GlCategoryFileTest, AnInUseTestThatCannotOpenTheAccountsSaysWhy) {
  writeAccounts({account("1000", "Debtors")});
  ::chmod(accountFile().c_str(), 0444);
  CategoryUse use;
  {
    AsUnprivilegedUser unprivileged;
    use = findCategoryUse(store_, "Debtors");
  }
  // A read-only account file refuses the check. inUse stays false, and the message names GLA, not
  // GLC.
  EXPECT_FALSE(use.opened);
  EXPECT_FALSE(use.inUse);
  EXPECT_EQ(use.message, accessDenied("GLA"));
}

}  // namespace
}  // namespace tallymoor
