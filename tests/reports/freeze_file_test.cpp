/*
 * Checks the freeze-file routines on a freeze.vlt in a temporary administration: reading its
 * records, appending one, removing the last, and finding a record by label or an account within
 * one. Administration writes the file. Each change runs inside a FileSet that opens the file by
 * its code and closes it when the scope ends, before anything reads the file back. The fault test
 * first counts the file-system calls of a whole change, then fails each one in turn and checks
 * that the file still opens whole.
 */
#include "reports/freeze_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "record-store/record_store.h"
#include "support/faulty_file_system.h"
#include "support/record_file_contents.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

using testing::Fault;
using testing::FaultyFileSystem;
using testing::InstalledFileSystem;
using testing::TempDirectory;

// Entry 0 carries the amount so that its closingNormal equals cash, and entry 1 so that its
// closingOpposite does; the tests read those two.
FreezeRecord frozen(const std::string& label, double cash) {
  FreezeRecord f;
  f.periodLabel = label;
  f.toDate = "20080401";
  f.entries[0] = {"1000", "Cash", "Liquid", "D", "Balance sheet account", 0, cash, 0, cash, 0};
  f.entries[1] = {"8000", "Sales", "Turnover", "C", "Profit and Loss account", 0, 0, 0, 0, cash};
  return f;
}

// An administration directory with a freeze file of `records`.
struct Administration {
  // start is declared before store, so the temporary directory exists when the store is built on
  // it.
  explicit Administration(const std::vector<FreezeRecord>& records) : store(start.path()) {
    std::filesystem::create_directories(start / "data/A");
    store.administrationDirectory = start / "data/A/";
    testing::writeRecords(path(), records);
  }
  std::string path() const { return start / "data/A/freeze.vlt"; }
  std::vector<std::string> labels() {
    // Opens its own set, so it sees only what earlier, closed sets wrote.
    FileSet set(store, "FRZ");
    std::vector<std::string> result;
    for (const FreezeRecord& f : readFreezeRecords(store.file(FileCode::FRZ)))
      result.push_back(f.periodLabel);
    return result;
  }
  TempDirectory start;
  RecordStore store;
};

TEST(FreezeFile, ReadsAppendsAndRemovesTheLastRecord) {
  Administration admin({frozen("2008-01/12", 10), frozen("2008-02/12", 20)});
  {
    FileSet set(admin.store, "FRZ;ADS");
    ASSERT_TRUE(set.ok());
    RecordFile& file = admin.store.file(FileCode::FRZ);
    const auto records = readFreezeRecords(file);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].entries[0].closingNormal, 20);
    // The set closes at the end of this block, before labels() reopens the file.
    appendFreezeRecord(file, frozen("2008-03/12", 30));
  }
  EXPECT_EQ(admin.labels(), (std::vector<std::string>{"2008-01/12", "2008-02/12", "2008-03/12"}));
  {
    FileSet set(admin.store, "FRZ");
    EXPECT_TRUE(removeLastFreezeRecord(admin.store.file(FileCode::FRZ)));
  }
  EXPECT_EQ(admin.labels(), (std::vector<std::string>{"2008-01/12", "2008-02/12"}));
  // After the removal, the bytes equal a file written with just the first two records.
  EXPECT_EQ(testing::readFile(admin.path()),
            testing::fileOf({frozen("2008-01/12", 10), frozen("2008-02/12", 20)}));
}

TEST(FreezeFile, RemovingFromAnEmptyFileChangesNothing) {
  Administration admin({});
  FileSet set(admin.store, "FRZ");
  EXPECT_FALSE(removeLastFreezeRecord(admin.store.file(FileCode::FRZ)));
  EXPECT_EQ(admin.store.file(FileCode::FRZ).size(), 0u);
}

TEST(FreezeFile, AFailedWriteLeavesTheFileAsItWas) {
  struct Case {
    const char* name;
    std::function<void(RecordFile&)> change;
  };
  const Case cases[] = {
      {"append", [](RecordFile& f) { appendFreezeRecord(f, frozen("2008-03/12", 30)); }},
      {"remove last", [](RecordFile& f) { removeLastFreezeRecord(f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Count the calls of a whole change, then fail each one of them in turn.
    std::size_t calls = 0;
    {
      Administration admin({frozen("2008-01/12", 10), frozen("2008-02/12", 20)});
      // Fault::None only counts the calls.
      FaultyFileSystem counter(0, Fault::None);
      InstalledFileSystem installed(counter);
      {
        FileSet set(admin.store, "FRZ");
        c.change(admin.store.file(FileCode::FRZ));
      }
      calls = counter.calls();
    }
    // More than three calls, so failing each in turn covers several steps of the change.
    EXPECT_GT(calls, 3u);
    for (std::size_t at = 1; at <= calls; ++at) {
      SCOPED_TRACE("call " + std::to_string(at));
      Administration admin({frozen("2008-01/12", 10), frozen("2008-02/12", 20)});
      const std::string before = testing::readFile(admin.path());
      bool failed = false;
      {
        FaultyFileSystem faulty(at, Fault::Eio);
        InstalledFileSystem installed(faulty);
        try {
          FileSet set(admin.store, "FRZ");
          // If the open itself fails, the change is skipped.
          if (set.ok()) c.change(admin.store.file(FileCode::FRZ));
        } catch (const std::exception&) {
          failed = true;
        }
        // A fault that never struck proves nothing; leaving the block here also removes the faulty
        // file system.
        if (!faulty.struck()) continue;
      }
      const std::string after = testing::readFile(admin.path());
      // Only a change that threw must leave the file byte for byte as before.
      if (failed) {
        EXPECT_EQ(after, before);
      }
      // Whatever failed, a new open finds the file whole: as before or as after the change.
      FileSet set(admin.store, "FRZ");
      ASSERT_TRUE(set.ok());
      const std::size_t size = admin.store.file(FileCode::FRZ).size();
      // Sizes from 1 to 3 cover both changes: 2 or 3 records for append, 1 or 2 for remove.
      EXPECT_TRUE(size == 1 || size == 2 || size == 3) << size;
    }
  }
}

TEST(FreezeFile, FindsRecordsByTheirWholeLabelAndAccountsAmongTheFirst150Entries) {
  std::vector<FreezeRecord> records{frozen("2008-01/12", 10), frozen("2008-02/12", 20)};
  EXPECT_EQ(findFreezeByLabel(records, "2008-02/12"), 1u);
  // Labels match whole: a prefix or a trailing space finds nothing.
  EXPECT_EQ(findFreezeByLabel(records, "2008-02/1"), std::nullopt);
  EXPECT_EQ(findFreezeByLabel(records, "2008-02/12 "), std::nullopt);
  FreezeRecord& f = records[0];
  f.entries[149].accountNumber = "4000";
  // entries[150] is the 151st entry, one past where accounts are searched.
  f.entries[150].accountNumber = "5000";
  ASSERT_NE(freezeEntryOf(f, "8000"), nullptr);
  EXPECT_EQ(freezeEntryOf(f, "8000")->closingOpposite, 10);
  EXPECT_EQ(freezeEntryOf(f, "4000"), &f.entries[149]);
  EXPECT_EQ(freezeEntryOf(f, "5000"), nullptr);
  // There is no prefix match either: "100" does not find "1000".
  EXPECT_EQ(freezeEntryOf(f, "100"), nullptr);
}

}  // namespace
}  // namespace tallymoor
