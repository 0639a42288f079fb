/*
 * Tests loading, storing and checking an administration's settings record in adminset.vlt, along
 * with the period-table check, profit-account entries and fiscal-year validation. loadSettings
 * reads record zero into both its result and the process-wide currentSettings. It writes stamped
 * defaults when the file is empty or missing and refuses a damaged file. storeSettings writes
 * record zero, stamps it and cuts the file after it, refusing a bad period count or a changed
 * period table that does not fit the book year. Both share currentSettings and the data-file
 * conversion hook, which the fixture resets around every test.
 */
#include "administrations/admin_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "administrations/fiscal_periods.h"
#include "record-store/record_store.h"
#include "record-store/system_error.h"
#include "records/gl_account_record.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

using testing::AsUnprivilegedUser;
using testing::fileExists;
using testing::readFile;
using testing::TempDirectory;
using testing::writeFile;

constexpr const char* kLoginUser = "CHIEFACCOUNTANT";  // 15 characters, stored as 10
// Longer than a stored stamp; only its first 20 characters, shown in kStoredStamp, are kept.
constexpr const char* kNow = "05-06-2024 07:08:09 and more";
// The login name as stored, cut to 10 characters.
constexpr const char* kStoredUser = "CHIEFACCOU";
constexpr const char* kStoredStamp = "05-06-2024 07:08:09 ";

// Lays encoded records end to end, which is the raw form of a settings file holding that many
// records.
std::string contentsOf(const std::vector<AdminSettingsRecord>& records) {
  std::string contents;
  for (const AdminSettingsRecord& record : records) {
    Bytes bytes = record.encode();
    contents.append(bytes.begin(), bytes.end());
  }
  return contents;
}

// Settings of a company in its second book year, as a save leaves them.
AdminSettingsRecord storedSettings() {
  // Starts from the defaults so every field has a value. It recomputes the period starts from the
  // new dates and count before setting the year and period fields.
  AdminSettingsRecord s = defaultSettings();
  s.reservedText = "old name";
  s.companyName = "Acme Ltd";
  s.startDate = "20090701";
  s.endDate = "20100630";
  s.periodCount = 12;
  recomputePeriods(s);
  s.approvedYear = "0809";
  s.currentYear = "0910";
  s.lastClosedPeriod = "02/12";
  s.currentPeriod = "03/12";
  s.creator = "FOUNDER";
  s.creationStamp = "01-07-2008 09:00:00";
  s.lastSavedStamp = "02-02-2010 10:00:00";
  s.lastSavedUser = "CLERK";
  return s;
}

// A start directory with one administration directory, its record store pointed there.
class AdminSettingsTest : public ::testing::Test {
 protected:
  // resetCurrentSettings runs before each test because currentSettings is shared by the whole
  // process. Several tests expect it to be an empty record after a failed load or store.
  AdminSettingsTest() : store_(dir_.path()) {
    std::filesystem::create_directories(directory());
    store_.administrationDirectory = directory();
    resetCurrentSettings();
  }
  // Clears the conversion hook and the current settings so that neither reaches a later test.
  ~AdminSettingsTest() override {
    setDataFileConversion({});
    resetCurrentSettings();
  }

  // The administration directory is the ACME folder under the store's base data directory.
  std::string directory() const { return store_.baseDataDirectory + "ACME/"; }
  std::string settingsFile() const { return directory() + "adminset.vlt"; }
  std::string settingsContents() const { return readFile(settingsFile()); }
  void writeSettings(const std::vector<AdminSettingsRecord>& records) {
    writeFile(settingsFile(), contentsOf(records));
  }

  TempDirectory dir_;
  RecordStore store_;
};

// --- defaults ------------------------------------------------------------------------------

TEST(DefaultSettings, BookYear2008AsOnePeriodInEuro) {
  // The defaults describe one book year with one period. periodStarts therefore holds only the
  // year's start and the day after its end, and the period check finds nothing wrong with them.
  const AdminSettingsRecord s = defaultSettings();
  EXPECT_EQ(s.startDate, "20080101");
  EXPECT_EQ(s.endDate, "20081231");
  EXPECT_EQ(s.periodCount, 1);
  EXPECT_EQ(s.periodStarts[0], "20080101");
  EXPECT_EQ(s.periodStarts[1], "20090101");
  EXPECT_EQ(s.currencyCode, "EUR");
  EXPECT_EQ(s.currentYear, "2008");
  EXPECT_EQ(s.fiscalYear, "2008");
  EXPECT_EQ(s.currentPeriod, "00/00");
  EXPECT_EQ(s.approvedYear, "");
  EXPECT_EQ(s.lastClosedPeriod, "");
  EXPECT_EQ(s.profitAccountNumber, "");
  EXPECT_EQ(s.profitAccountCaption, "");
  EXPECT_FALSE(s.noSalesTaxAccounts);
  EXPECT_EQ(s.journalNames,
            (std::array<std::string, 6>{"Sales Book", "Purchase Book", "Daybook", "", "", ""}));
  EXPECT_EQ(s.journalTypeFlags,
            (std::array<std::string, 6>{"false", "false", "false", "false", "false", "false"}));
  EXPECT_EQ(s.splitJournals, "false");
  EXPECT_EQ(s.companyName, "");
  EXPECT_EQ(s.reservedText, "");
  EXPECT_EQ(periodTableProblem(s), "");
}

// --- load ------------------------------------------------------------------------------------

TEST_F(AdminSettingsTest, AnEmptyFileGetsTheDefaultsStampedAndWritten) {
  // An empty file and a missing one are handled alike. Defaults stamped with the cut login name
  // and time are returned, made current and written as the only record.
  for (bool fileThere : {true, false}) {
    SCOPED_TRACE(fileThere ? "empty file" : "no file yet");
    std::filesystem::remove(settingsFile());
    if (fileThere) writeFile(settingsFile(), "");
    resetCurrentSettings();
    SettingsLoad load = loadSettings(store_, kLoginUser, kNow);
    ASSERT_TRUE(load.ok()) << load.message;
    EXPECT_TRUE(load.defaultsWritten);
    AdminSettingsRecord expected = defaultSettings();
    expected.lastSavedStamp = kStoredStamp;
    expected.lastSavedUser = kStoredUser;
    EXPECT_EQ(load.settings, expected);
    EXPECT_EQ(currentSettings(), expected);
    EXPECT_EQ(settingsContents(), contentsOf({expected}));
    EXPECT_FALSE(store_.isSetOpen());
  }
}

TEST_F(AdminSettingsTest, AStoredRecordIsReadAndLeftAsItIs) {
  const AdminSettingsRecord first = storedSettings();
  AdminSettingsRecord second = storedSettings();
  second.companyName = "Second record";
  writeSettings({first, second});
  const std::string before = settingsContents();
  // Two records are on disk, but only the first is read, and nothing is written back.
  SettingsLoad load = loadSettings(store_, kLoginUser, kNow);
  ASSERT_TRUE(load.ok()) << load.message;
  EXPECT_FALSE(load.defaultsWritten);
  EXPECT_EQ(load.settings, first);
  EXPECT_EQ(currentSettings(), first);
  EXPECT_EQ(settingsContents(), before);
}

TEST_F(AdminSettingsTest, AFileShorterThanOneRecordIsDamagedAndNeverReplacedByDefaults) {
  // A non-empty file that cannot be taken as a record makes the load fail with a message
  // containing "damaged". The bytes are left as they were, not replaced by defaults.
  writeFile(settingsFile(), std::string(1385, 'x'));
  SettingsLoad load = loadSettings(store_, kLoginUser, kNow);
  EXPECT_FALSE(load.ok());
  EXPECT_FALSE(load.defaultsWritten);
  EXPECT_NE(load.message.find("damaged"), std::string::npos) << load.message;
  EXPECT_EQ(settingsContents(), std::string(1385, 'x'));
}

TEST_F(AdminSettingsTest, APeriodCountNoBookYearHasIsRefusedOnReadAndOnStore) {
  // Each count is refused on load with a message naming the file, and currentSettings stays empty.
  // The same record is then refused by storeSettings with only the company name changed, so the
  // file keeps its bytes.
  for (const int count : {0, 99, -3, 16}) {
    SCOPED_TRACE(count);
    AdminSettingsRecord bad = storedSettings();
    bad.periodCount = static_cast<std::int16_t>(count);
    writeSettings({bad});
    const std::string before = settingsContents();
    resetCurrentSettings();
    const SettingsLoad load = loadSettings(store_, kLoginUser, kNow);
    EXPECT_FALSE(load.ok());
    EXPECT_FALSE(load.defaultsWritten);
    EXPECT_NE(load.message.find("damaged"), std::string::npos) << load.message;
    EXPECT_NE(load.message.find("adminset.vlt"), std::string::npos) << load.message;
    EXPECT_EQ(currentSettings(), AdminSettingsRecord{});
    // Nor is such a count stored again with other settings changed and the period table as
    // it was stored.
    AdminSettingsRecord changed = bad;
    changed.companyName = "Acme Holding";
    const SettingsStore stored = storeSettings(store_, changed, kLoginUser, kNow);
    EXPECT_TRUE(stored.refused);
    EXPECT_EQ(settingsContents(), before);
  }
}

TEST_F(AdminSettingsTest, AFailedOpenReadsAndWritesNothing) {
  // currentSettings is filled beforehand so the test can see that a failed open leaves it as it
  // was.
  currentSettings() = storedSettings();
  store_.administrationDirectory = store_.baseDataDirectory + "MISSING/";
  SettingsLoad load = loadSettings(store_, kLoginUser, kNow);
  EXPECT_FALSE(load.opened);
  // The message is the bare system text for a missing path, and the load creates neither the
  // directory nor a set.
  EXPECT_EQ(load.message, systemErrorText(kPathNotFound));
  EXPECT_EQ(currentSettings(), storedSettings());
  EXPECT_FALSE(std::filesystem::exists(store_.baseDataDirectory + "MISSING"));
  EXPECT_FALSE(store_.isSetOpen());
}

TEST_F(AdminSettingsTest, AnUnreadableFileIsAnOpenFailureWithTheSystemText) {
  writeSettings({storedSettings()});
  ::chmod(settingsFile().c_str(), 0);
  SettingsLoad load;
  {
    // Mode 0 lets an unprivileged user neither read nor write the file. The load fails as an open
    // failure with the plain system text, and the current settings stay empty.
    AsUnprivilegedUser unprivileged;
    load = loadSettings(store_, kLoginUser, kNow);
  }
  EXPECT_FALSE(load.opened);
  EXPECT_EQ(load.message, systemErrorText(kAccessDenied));
  EXPECT_EQ(currentSettings(), AdminSettingsRecord{});
}

TEST_F(AdminSettingsTest, TheConversionRunsInsideTheLoadBeforeTheFileIsRead) {
  writeSettings({});
  int runs = 0;
  // The hook is called once per load with the store, while ADS is open and before the record is
  // read. Because it writes a record into the empty file, the test shows the load reads after the
  // hook rather than choosing defaults beforehand.
  setDataFileConversion([&](RecordStore& store) {
    ++runs;
    EXPECT_TRUE(store.isOpen(FileCode::ADS));
    // A conversion that left a record behind: the load must read it, not write defaults.
    store.file(FileCode::ADS).writeAt(0, storedSettings().encode());
  });
  SettingsLoad load = loadSettings(store_, kLoginUser, kNow);
  ASSERT_TRUE(load.ok()) << load.message;
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(load.defaultsWritten);
  EXPECT_EQ(load.settings, storedSettings());
}

TEST_F(AdminSettingsTest, InsideAnOpenSetTheLoadUsesItAndLeavesItOpen) {
  // A set already open with ADS is used as it is. The load writes defaults into it and does not
  // close it, and once the test closes the set the file holds one record.
  ASSERT_EQ(store_.OpenFileSet("ADS;FLG;GLA"), RecordStore::kOk);
  SettingsLoad load = loadSettings(store_, kLoginUser, kNow);
  ASSERT_TRUE(load.ok()) << load.message;
  EXPECT_TRUE(load.defaultsWritten);
  EXPECT_TRUE(store_.isSetOpen());
  EXPECT_EQ(store_.nestingDepth(), 0);
  store_.CloseFileSet();
  EXPECT_EQ(settingsContents().size(), AdminSettingsRecord::kSize);
}

// --- store -----------------------------------------------------------------------------------

TEST_F(AdminSettingsTest, StoreWritesRecordZeroStampedAndCutsTheFileAfterIt) {
  // Three records exist before the store. Afterwards only record zero remains, carrying the stamp
  // and user cut from the login values, and it also becomes currentSettings.
  writeSettings({storedSettings(), storedSettings(), storedSettings()});
  AdminSettingsRecord changed = storedSettings();
  changed.companyName = "Acme Holding";
  SettingsStore stored = storeSettings(store_, changed, kLoginUser, kNow);
  ASSERT_TRUE(stored.ok()) << stored.message;
  changed.lastSavedStamp = kStoredStamp;
  changed.lastSavedUser = kStoredUser;
  EXPECT_EQ(stored.stored, changed);
  EXPECT_EQ(currentSettings(), changed);
  EXPECT_EQ(settingsContents(), contentsOf({changed}));
  EXPECT_FALSE(store_.isSetOpen());
}

TEST_F(AdminSettingsTest, AnInconsistentPeriodTableIsNeverWritten) {
  writeSettings({storedSettings()});
  const std::string before = settingsContents();
  currentSettings() = storedSettings();
  AdminSettingsRecord spoiled = storedSettings();
  // Period 6 now starts on the same day as period 4, so the table is out of order. periodStarts is
  // zero-based, so index 5 is reported as period 6.
  spoiled.periodStarts[5] = spoiled.periodStarts[3];
  SettingsStore stored = storeSettings(store_, spoiled, kLoginUser, kNow);
  // A refused store still counts as opened, and it changes neither the file nor currentSettings.
  EXPECT_TRUE(stored.refused);
  EXPECT_TRUE(stored.opened);
  EXPECT_EQ(stored.message.rfind("The settings were not saved: Period 6", 0), 0u) << stored.message;
  EXPECT_EQ(settingsContents(), before);
  EXPECT_EQ(currentSettings(), storedSettings());
  EXPECT_FALSE(store_.isSetOpen());
}

TEST_F(AdminSettingsTest, AStoredPeriodTableLeftAsItWasNeverBlocksTheCompanyData) {
  // Month starts on a half year, as an older computation stored them: periods 7 to 12
  // start after the end of the book year.
  AdminSettingsRecord old = storedSettings();
  old.startDate = "20100101";
  old.endDate = "20100630";
  // The stored table runs on monthly past a half-year book end, so periodTableProblem reports it;
  // this is the state written to the file.
  old.periodStarts = {"20100101", "20100201", "20100301", "20100401", "20100501",
                      "20100601", "20100701", "20100801", "20100901", "20101001",
                      "20101101", "20101201", "20100701", "",         ""};
  ASSERT_NE(periodTableProblem(old), "");
  writeSettings({old});

  AdminSettingsRecord changed = old;
  changed.companyName = "Acme Holding";
  // Storing with the table equal to the stored one succeeds despite the problem, so an unchanged
  // table does not block other edits such as the company name.
  SettingsStore stored = storeSettings(store_, changed, kLoginUser, kNow);
  ASSERT_TRUE(stored.ok()) << stored.message;
  EXPECT_EQ(stored.stored.companyName, "Acme Holding");
  EXPECT_EQ(stored.stored.periodStarts, old.periodStarts);

  // A table that was changed must still agree with its book year.
  changed.periodStarts[3] = "20100201";
  // Once one entry of the table changes, the check applies again and the store is refused. The
  // file keeps the company name from the save before.
  stored = storeSettings(store_, changed, kLoginUser, kNow);
  EXPECT_TRUE(stored.refused);
  const std::string after = settingsContents();
  EXPECT_EQ(AdminSettingsRecord::decode(Bytes(after.begin(), after.end())).companyName,
            "Acme Holding");
}

TEST_F(AdminSettingsTest, AFailedOpenOnStoreGivesBothTextsAndWritesNothing) {
  writeSettings({storedSettings()});
  const std::string before = settingsContents();
  ::chmod(settingsFile().c_str(), 0444);
  SettingsStore stored;
  {
    AsUnprivilegedUser unprivileged;
    stored = storeSettings(store_, defaultSettings(), kLoginUser, kNow);
  }
  EXPECT_FALSE(stored.opened);
  // Unlike the load, a failed open on store prefixes the system text with IO errorcode, the
  // lowercase code ads, a 5 and two blanks.
  EXPECT_EQ(stored.message, "IO errorcode: ads5  " + systemErrorText(kAccessDenied));
  EXPECT_EQ(settingsContents(), before);
  EXPECT_EQ(currentSettings(), AdminSettingsRecord{});
}

// --- profit account --------------------------------------------------------------------------

TEST(ProfitAccount, SplitsAnEntryIntoNumberAndCaption) {
  struct Case {
    const char* entry;
    ProfitAccount account;
  };
  // The number is the text before the first opening brace, and the caption runs to the next
  // closing brace or to the end. Anything after that brace is ignored, and an entry without a
  // brace is all number.
  for (const Case& c : std::vector<Case>{{"8000{Result}", {"8000", "Result"}},
                                         {"", {"", ""}},
                                         {"8000", {"8000", ""}},
                                         {"8000{Result", {"8000", "Result"}},
                                         {"80{a}b{c}", {"80", "a"}},
                                         {"{Only caption}", {"", "Only caption"}},
                                         {"8000{}", {"8000", ""}}}) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(splitAccountEntry(c.entry), c.account);
  }
}

TEST_F(AdminSettingsTest, ProfitAccountEntriesFollowTheFileOrder) {
  std::string ledger;
  // Four accounts in file order, with the number 8000 appearing twice under different captions.
  for (auto [number, caption] : std::vector<std::pair<const char*, const char*>>{
           {"1000", "Cash"}, {"8000", "Result"}, {"0800", "Equity"}, {"8000", "Again"}}) {
    GlAccountRecord account;
    account.number = number;
    account.caption = caption;
    Bytes bytes = account.encode();
    ledger.append(bytes.begin(), bytes.end());
  }
  writeFile(directory() + "ledger.vlt", ledger);

  ProfitAccountEntries found = readProfitAccountEntries(store_, "8000");
  ASSERT_TRUE(found.ok()) << found.message;
  // Every account becomes one number{caption} entry, duplicates included, in file order.
  EXPECT_EQ(found.entries, (std::vector<std::string>{"1000{Cash}", "8000{Result}", "0800{Equity}",
                                                     "8000{Again}"}));
  // storedIndex is the first entry whose number equals the stored one, so 8000 matches index 1
  // before index 3. "800" is only part of a number and the empty number matches nothing, so both
  // give -1.
  EXPECT_EQ(found.storedIndex, 1);
  EXPECT_EQ(readProfitAccountEntries(store_, "800").storedIndex, -1);
  EXPECT_EQ(readProfitAccountEntries(store_, "").storedIndex, -1);
  EXPECT_FALSE(store_.isSetOpen());
}

TEST(FiscalYear, EmptyOrFrom1990On) {
  struct Case {
    const char* text;
    bool acceptable;
  };
  // A fiscal year is either empty or all digits with a value of at least 1990. A sign, a letter or
  // a value below 1990, such as 209, is refused.
  for (const Case& c : std::vector<Case>{{"", true},
                                         {"1990", true},
                                         {"2008", true},
                                         {"1989", false},
                                         {"209", false},
                                         {"0", false},
                                         {"-2008", false},
                                         {"-", false},
                                         {"20a9", false}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(isAcceptableFiscalYear(c.text), c.acceptable);
  }
}

}  // namespace
}  // namespace tallymoor
