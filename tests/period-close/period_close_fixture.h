#pragma once
// A small administration for the period close: a chart with its profit (P) and transfer (T)
// account, settings with a book year in periods, and vouchers posted through the journal's
// own posting. Helpers read back what a freeze or an unfreeze left in the files.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "administrations/admin_settings.h"
#include "administrations/fiscal_periods.h"
#include "documents/document_links.h"
#include "journal/voucher_key.h"
#include "journal/voucher_posting.h"
#include "record-store/record_store.h"
#include "record-store/record_table.h"
#include "records/admin_settings_record.h"
#include "records/freeze_record.h"
#include "records/gl_account_record.h"
#include "records/gl_category_record.h"
#include "records/journal_line_record.h"
#include "reports/freeze_file.h"
#include "reports/report_books_fixture.h"
#include "support/record_file_contents.h"
#include "support/temp_directory.h"

namespace tallymoor::testing {

inline const PostingStamp kCloseStamp{"CLOSER", "01-02-2025 10:00:00"};

// A book year from `start` in `count` periods, with these status fields and a profit account.
inline AdminSettingsRecord bookYear(const std::string& start, int count,
                                    const std::string& approvedYear,
                                    const std::string& lastClosedPeriod,
                                    const std::string& currentYear,
                                    const std::string& currentPeriod) {
  AdminSettingsRecord s = defaultSettings();
  s.periodCount = static_cast<std::int16_t>(count);
  changeBookYearStart(s, TextToDate(start));
  s.fiscalYear = start.substr(0, 4);
  s.approvedYear = approvedYear;
  s.lastClosedPeriod = lastClosedPeriod;
  s.currentYear = currentYear;
  s.currentPeriod = currentPeriod;
  s.profitAccountNumber = "0900";
  s.profitAccountCaption = "Retained profit";
  return s;
}

// What the administration's files hold, byte for byte.
struct FileContents {
  std::string freezes, settings, journal;
  bool operator==(const FileContents&) const = default;
};

class PeriodCloseBooks : public ::testing::Test {
 protected:
  PeriodCloseBooks() : store_(dir_.path()) {
    resetCurrentSettings();
    store_.administrationDirectory = dir_ / "data/A/";
    std::filesystem::create_directories(store_.administrationDirectory);
    writeRecords(path("ledgerct.vlt"), categories_);
    writeRecords(path("ledger.vlt"), accounts_);
  }

  std::string path(const std::string& name) const { return store_.administrationDirectory + name; }

  void writeSettings(const AdminSettingsRecord& settings) {
    writeRecords(path("adminset.vlt"), std::vector<AdminSettingsRecord>{settings});
  }
  void writeFreezes(const std::vector<FreezeRecord>& freezes) {
    writeRecords(path("freeze.vlt"), freezes);
  }

  // Posts a voucher of two lines, `debit` debited and `credit` credited with `amount`.
  void post(const std::string& date, const std::string& entry, const std::string& debit,
            const std::string& credit, double amount, PostingMode mode = PostingMode::Add) {
    VoucherDraft draft;
    draft.bookingDate = TextToDate(date);
    draft.entryNumber = entry;
    draft.journalName = "Daybook";
    draft.rows = {{"", debit, "", "", amount, 0, false}, {"", credit, "", "", 0, amount, false}};
    DocumentLinks links(store_);
    const VoucherPosting posted =
        postVoucher(store_, draft, mode, kNoClosedPeriodDate(), kCloseStamp, links);
    ASSERT_EQ(posted.result, VoucherPosting::Result::Saved) << date << " " << entry;
  }
  static Date kNoClosedPeriodDate() { return TextToDate("19000101"); }

  AdminSettingsRecord settings() {
    FileSet set(store_, "ADS");
    EXPECT_TRUE(set.ok());
    return AdminSettingsRecord::decode(store_.file(FileCode::ADS).readAt(0));
  }
  std::vector<FreezeRecord> freezes() {
    FileSet set(store_, "FRZ");
    EXPECT_TRUE(set.ok());
    return readFreezeRecords(store_.file(FileCode::FRZ));
  }
  std::vector<JournalLineRecord> journal() {
    FileSet set(store_, "JVO");
    EXPECT_TRUE(set.ok());
    return readRecords<JournalLineRecord>(store_.file(FileCode::JVO), nullptr);
  }
  // The lines of the system vouchers, in journal order.
  std::vector<JournalLineRecord> systemLines() {
    std::vector<JournalLineRecord> lines;
    for (const JournalLineRecord& l : journal())
      if (keyOf(l).isSystemKey()) lines.push_back(l);
    return lines;
  }
  // Every file the close changes, after a recovery open of all of them.
  FileContents contents() {
    {
      FileSet set(store_, "FRZ;ADS;JVO;INV;PAY");
      EXPECT_TRUE(set.ok()) << store_.openFailureMessage();
    }
    return {readFile(path("freeze.vlt")), readFile(path("adminset.vlt")),
            readFile(path("book.vlt"))};
  }
  void restore(const FileContents& c) {
    writeFile(path("freeze.vlt"), c.freezes);
    writeFile(path("adminset.vlt"), c.settings);
    writeFile(path("book.vlt"), c.journal);
  }

  TempDirectory dir_;
  RecordStore store_;
  std::vector<GlCategoryRecord> categories_ = {category("Assets", true), category("Equity", true),
                                               category("Result", false)};
  // Bank (D), equity and retained profit (C), the profit account (P) on the balance sheet,
  // the transfer account (T), sales (C) and costs (D) on the income statement.
  std::vector<GlAccountRecord> accounts_ = {namedAccount("1000", "Bank", "Assets", "D"),
                                            namedAccount("0800", "Capital", "Equity", "C"),
                                            namedAccount("0900", "Retained profit", "Equity", "C"),
                                            namedAccount("0990", "Profit this year", "Equity", "P"),
                                            namedAccount("0995", "Result transfer", "Result", "T"),
                                            namedAccount("8000", "Sales", "Result", "C"),
                                            namedAccount("4000", "Costs", "Result", "D")};
};

}  // namespace tallymoor::testing
