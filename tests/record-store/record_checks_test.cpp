// A record that holds an amount that is no number or too large, or settings without a period
// count, is a damaged record: reading it ends the action with one message naming the file,
// writing one is refused, and neither changes a byte of the file.

#include "record-store/record_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

#include "record-store/record_store.h"
#include "record-store/system_error.h"
#include "records/admin_settings_record.h"
#include "records/freeze_record.h"
#include "records/gl_account_record.h"
#include "records/invoice_record.h"
#include "records/journal_line_record.h"
#include "records/partner_record.h"
#include "records/payment_record.h"
#include "support/record_file_contents.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

// Positive infinity, used with either sign in the amount cases below.
constexpr double kInf = std::numeric_limits<double>::infinity();

// One damaged-record case: a label for SCOPED_TRACE, the file code whose path the record is
// written to, and the single encoded record that file holds.
struct Case {
  const char* name;
  FileCode code;
  Bytes record;  // the one record of the file
};

// Builds a default record of the given type, lets the lambda spoil one field, and returns the
// encoded bytes, so each case differs from a default record only in the field it changes.
template <typename Record>
Bytes encoded(std::function<void(Record&)> change) {
  Record record;
  change(record);
  return record.encode();
}

// The amount cases cover not-a-number, both infinities, 1e13 and 1e308 in either sign, including a
// freeze entry at index 399; the settings cases use period counts of 0, 99 and -3.
std::vector<Case> damagedRecords() {
  return {
      {"a journal debit that is no number", FileCode::JVO,
       encoded<JournalLineRecord>([](auto& l) { l.debit = std::nan(""); })},
      {"a journal credit of infinity", FileCode::JVO,
       encoded<JournalLineRecord>([](auto& l) { l.credit = kInf; })},
      {"a journal amount of the largest amount", FileCode::JVO,
       encoded<JournalLineRecord>([](auto& l) { l.debit = 1e13; })},
      {"a freeze entry of minus infinity", FileCode::FRZ,
       encoded<FreezeRecord>([](auto& f) { f.entries[3].closingNormal = -kInf; })},
      {"a freeze entry of 1e308", FileCode::FRZ,
       encoded<FreezeRecord>([](auto& f) { f.entries[0].yearOpening = 1e308; })},
      {"a freeze entry of -1e308 beyond the entries a freeze fills", FileCode::FRZ,
       encoded<FreezeRecord>([](auto& f) { f.entries[399].openingOpposite = -1e308; })},
      {"an account's start amount of 1e308", FileCode::GLA,
       encoded<GlAccountRecord>([](auto& a) { a.startAmount = 1e308; })},
      {"an invoice's paid amount that is no number", FileCode::INV,
       encoded<InvoiceRecord>([](auto& i) { i.paidAmount = std::nan(""); })},
      {"a payment of minus infinity", FileCode::PAY,
       encoded<PaymentRecord>([](auto& p) { p.amount = -kInf; })},
      {"a customer's credit limit that is no number", FileCode::CUS,
       encoded<PartnerRecord>([](auto& p) { p.creditLimit = std::nan(""); })},
      {"a supplier's discount rate of infinity", FileCode::SUP,
       encoded<PartnerRecord>([](auto& p) { p.discountRate = kInf; })},
      {"settings of 0 periods", FileCode::ADS,
       encoded<AdminSettingsRecord>([](auto& s) { s.periodCount = 0; })},
      {"settings of 99 periods", FileCode::ADS,
       encoded<AdminSettingsRecord>([](auto& s) { s.periodCount = 99; })},
      {"settings of -3 periods", FileCode::ADS,
       encoded<AdminSettingsRecord>([](auto& s) { s.periodCount = -3; })},
  };
}

// Each test gets its own temporary start directory and a store whose administration directory
// data/A/ is created up front, so opening a set never fails on a missing path.
class RecordChecksTest : public ::testing::Test {
 protected:
  RecordChecksTest() : store_(dir_.path()) {
    store_.administrationDirectory = dir_ / "data/A/";
    std::filesystem::create_directories(store_.administrationDirectory);
  }
  // The registry's file name for a code, which every error message below must contain.
  std::string fileName(FileCode code) const { return std::string(fileEntry(code).fileName); }

  // dir_ is declared before store_, so it is constructed first and its path is ready when store_'s
  // constructor uses it.
  testing::TempDirectory dir_;
  RecordStore store_;
};

TEST_F(RecordChecksTest, ADamagedRecordReadAnyWayEndsTheActionNamingTheFile) {
  // Three ways of reaching the one record: by index, by seeking to it and reading in place, and
  // reading the whole file; each must end with the same error.
  const std::vector<std::function<void(RecordFile&)>> reads = {
      [](RecordFile& f) { f.readAt(0); },
      [](RecordFile& f) {
        f.seek(0);
        f.readInPlace();
      },
      [](RecordFile& f) { f.readAll(); },
  };
  for (const Case& c : damagedRecords()) {
    SCOPED_TRACE(c.name);
    const std::string path = store_.pathOf(c.code);
    // The damaged bytes go straight to disk without passing the record checks, so only the read
    // paths can catch them.
    testing::writeFile(path, std::string(c.record.begin(), c.record.end()));
    for (std::size_t r = 0; r < reads.size(); ++r) {
      SCOPED_TRACE(r);
      // A set is opened anew for each way of reading, so one read's failure cannot affect the
      // next.
      FileSet set(store_, fileEntry(c.code).codeText);
      ASSERT_TRUE(set.ok()) << store_.openFailureMessage();
      try {
        reads[r](store_.file(c.code));
        ADD_FAILURE() << "read without a word";
      } catch (const IoError& e) {
        EXPECT_EQ(e.code(), kDamagedFile);
        EXPECT_NE(std::string(e.what()).find(fileName(c.code)), std::string::npos) << e.what();
        // With one record in the file, the message must say "record 1", so records are counted
        // from 1 there.
        EXPECT_NE(std::string(e.what()).find("record 1"), std::string::npos) << e.what();
      }
    }
    // After three failed reads the bytes on disk must be exactly those written; the file is then
    // removed because several cases share a file code.
    EXPECT_EQ(testing::readFile(path), std::string(c.record.begin(), c.record.end()));
    std::filesystem::remove(path);
  }
}

TEST_F(RecordChecksTest, ADamagedRecordIsNeverWrittenAndTheFileStaysAsItWas) {
  for (const Case& c : damagedRecords()) {
    SCOPED_TRACE(c.name);
    const std::string path = store_.pathOf(c.code);
    const std::size_t size = fileEntry(c.code).recordSize;
    // A settings record of zeros has no period count either; one sound settings record.
    const Bytes first = c.code == FileCode::ADS
                            ? encoded<AdminSettingsRecord>([](auto& s) { s.periodCount = 4; })
                            : Bytes(size, 0);
    // The file starts with one sound record, zeros or a settings record with 4 periods, so each
    // write has a record to overwrite or insert beside, and any partial write would show as a
    // changed file.
    testing::writeFile(path, std::string(first.begin(), first.end()));
    // Four ways of writing the damaged record: overwriting record 0, inserting before it,
    // inserting at 1 to append after it, and rewriting the file as the sound record followed by
    // the damaged one.
    const std::vector<std::function<void(RecordFile&)>> writes = {
        [&](RecordFile& f) { f.writeAt(0, c.record); },
        [&](RecordFile& f) { f.insertRecords(0, {c.record}); },
        [&](RecordFile& f) { f.insertRecords(1, {c.record}); },
        [&](RecordFile& f) {
          f.rewriteAll({first, c.record});
        },
    };
    for (std::size_t w = 0; w < writes.size(); ++w) {
      SCOPED_TRACE(w);
      try {
        // Opened inside the try, so the set's scope ends before the bytes on disk are compared
        // below, whether or not the write threw.
        FileSet set(store_, fileEntry(c.code).codeText);
        ASSERT_TRUE(set.ok()) << store_.openFailureMessage();
        writes[w](store_.file(c.code));
        ADD_FAILURE() << "written without a word";
      } catch (const IoError& e) {
        // A refused write reports kUnstorableRecord, not the kDamagedFile of a failed read.
        EXPECT_EQ(e.code(), kUnstorableRecord);
        EXPECT_NE(std::string(e.what()).find(fileName(c.code)), std::string::npos) << e.what();
      }
      // Checked after every write, so even the insert and rewrite forms, which would move or
      // replace existing records, must leave the file byte for byte as it was.
      EXPECT_EQ(testing::readFile(path), std::string(first.begin(), first.end()));
    }
    std::filesystem::remove(path);
  }
}

TEST_F(RecordChecksTest, AmountsJustBelowTheLargestAndEveryPeriodCountReadAsStored) {
  // 0.01 below 1e13 in either sign, just under the 1e13 amount the damage cases refuse.
  const Bytes line = encoded<JournalLineRecord>([](auto& l) {
    l.debit = 9999999999999.99;
    l.credit = -9999999999999.99;
  });
  testing::writeFile(store_.pathOf(FileCode::JVO), std::string(line.begin(), line.end()));
  // Every period count from 1 to kMaxPeriods must decode unchanged, while 0 and -3 are refused
  // above.
  for (int count = 1; count <= AdminSettingsRecord::kMaxPeriods; ++count) {
    SCOPED_TRACE(count);
    const Bytes settings =
        encoded<AdminSettingsRecord>([&](auto& s) { s.periodCount = static_cast<short>(count); });
    testing::writeFile(store_.pathOf(FileCode::ADS), std::string(settings.begin(), settings.end()));
    // Both files are opened in one set each round, so the journal line is read again next to every
    // new settings record.
    FileSet set(store_, "JVO;ADS");
    ASSERT_TRUE(set.ok());
    EXPECT_EQ(AdminSettingsRecord::decode(store_.file(FileCode::ADS).readAt(0)).periodCount, count);
    EXPECT_EQ(JournalLineRecord::decode(store_.file(FileCode::JVO).readAt(0)).debit,
              9999999999999.99);
  }
}

}  // namespace
}  // namespace tallymoor
