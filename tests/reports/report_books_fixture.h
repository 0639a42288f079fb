#pragma once
// A small administration for the report tests: its chart, its journal written by the test,
// and the balances of a period computed from them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "record-store/record_store.h"
#include "records/journal_line_record.h"
#include "reports/account_placement.h"
#include "reports/period_balances.h"
#include "support/record_file_contents.h"
#include "support/temp_directory.h"

namespace tallymoor::testing {

inline GlCategoryRecord category(const std::string& name, bool balanceSheet) {
  GlCategoryRecord c;
  c.name = name;
  c.kind = balanceSheet ? kBalanceSheetKind : kProfitAndLossKind;
  return c;
}

inline GlAccountRecord account(const std::string& number, const std::string& categoryName,
                               const std::string& type, double startAmount = 0) {
  GlAccountRecord a;
  a.number = number;
  a.category = categoryName;
  a.type = type;
  a.startDate = "20200101";
  a.startAmount = startAmount;
  return a;
}

inline JournalLineRecord line(const std::string& date, const std::string& entry,
                              const std::string& accountNumber, double debit, double credit) {
  JournalLineRecord l;
  l.date = date;
  l.entryNumber = entry;
  l.accountNumber = accountNumber;
  l.debit = debit;
  l.credit = credit;
  return l;
}

// A small administration: bank and debtors (debit), equity (credit), the profit and the
// transfer account on the balance sheet; sales (credit) and costs (debit) on the income
// statement. The book year 2024 in months.
class ReportBooks : public ::testing::Test {
 protected:
  ReportBooks() : store_(dir_.path()) {
    store_.administrationDirectory = dir_ / "data/A/";
    std::filesystem::create_directories(store_.administrationDirectory);
    placement_ = placeAccounts(categories_, accounts_, {"20231231", "20240101", "20250101"});
  }
  PeriodBalances compute(const std::string& label, const PeriodBounds& bounds,
                         const std::vector<FreezeRecord>& freezes = {}) {
    FileSet set(store_, "JVO");
    EXPECT_TRUE(set.ok()) << store_.openFailureMessage();
    return computePeriodBalances(placement_, bounds, label, freezes, store_.file(FileCode::JVO));
  }
  void writeJournal(const std::vector<JournalLineRecord>& lines) {
    writeRecords(store_.administrationDirectory + "book.vlt", lines);
  }
  const AccountTotals& totals(const PeriodBalances& b, const std::string& number) {
    for (std::size_t i = 0; i < placement_.accounts.size(); ++i)
      if (placement_.accounts[i].account->number == number) return b.accounts[i];
    ADD_FAILURE() << number << " is not placed";
    return b.accounts.front();
  }

  TempDirectory dir_;
  RecordStore store_;
  std::vector<GlCategoryRecord> categories_ = {category("Assets", true), category("Equity", true),
                                               category("Result", false)};
  std::vector<GlAccountRecord> accounts_ = {
      account("1000", "Assets", "D", 500), account("1300", "Assets", "d"),
      account("0900", "Equity", "C", 500), account("0990", "Equity", "P"),
      account("0995", "Result", "T"),      account("8000", "Result", "c"),
      account("4000", "Result", "D")};
  AccountPlacement placement_;
};

}  // namespace tallymoor::testing
