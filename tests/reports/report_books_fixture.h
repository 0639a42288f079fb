/*
 * Builders for the records the report tests need, each filling only the fields those tests read,
 * and the ReportBooks fixture that holds the administration. The fixture makes a temporary
 * directory with a record store and a fixed chart of three categories and seven accounts, and
 * places those accounts once in its constructor. Tests write the journal or invoice file with
 * writeJournal or writeInvoices before calling compute or opening a file set themselves. totals()
 * finds an account's totals through placement_, whose order matches the accounts of every
 * PeriodBalances computed from it.
 */
#pragma once
// A small administration for the report tests: its chart, its journal written by the test,
// and the balances of a period computed from them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "record-store/record_store.h"
#include "records/admin_settings_record.h"
#include "records/freeze_record.h"
#include "records/invoice_record.h"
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

// The start date of 20200101 lies before every book year the tests use, so the start amount is
// already in force when a period opens.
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

// An account with its caption, opened long before any book year of the tests.
inline GlAccountRecord namedAccount(const std::string& number, const std::string& caption,
                                    const std::string& categoryName, const std::string& type) {
  GlAccountRecord a = account(number, categoryName, type);
  a.caption = caption;
  a.startDate = "20000101";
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

// A journal line of a named journal, with its line text and cost centre.
inline JournalLineRecord journalLine(const std::string& date, const std::string& entry,
                                     const std::string& accountNumber, double debit, double credit,
                                     const std::string& journal, const std::string& text = {},
                                     const std::string& costCentre = {}) {
  // Builds on line() so that the date, entry, account and amounts are filled the same way for both
  // kinds of line.
  JournalLineRecord l = line(date, entry, accountNumber, debit, credit);
  l.journalName = journal;
  l.lineText = text;
  l.costCentre = costCentre;
  return l;
}

// The closing totals of an account in a freeze record.
inline FreezeAccountEntry freezeEntry(const std::string& number, const std::string& type,
                                      bool balanceSheet, double closingNormal,
                                      double closingOpposite) {
  // Only the closing totals are set. The other fields of the entry keep their defaults.
  FreezeAccountEntry e;
  e.accountNumber = number;
  e.typeLetter = type;
  e.categoryKind = balanceSheet ? kBalanceSheetKind : kProfitAndLossKind;
  e.closingNormal = closingNormal;
  e.closingOpposite = closingOpposite;
  return e;
}

inline FreezeRecord freezeRecord(const std::string& label, const std::string& from,
                                 const std::string& to,
                                 const std::vector<FreezeAccountEntry>& entries = {}) {
  // Every freeze built here claims 20231231 as its previous end. The given entries fill the first
  // slots in order, and the remaining slots keep their defaults.
  FreezeRecord r;
  r.periodLabel = label;
  r.fromDate = from;
  r.toDate = to;
  r.previousEnd = "20231231";
  for (std::size_t i = 0; i < entries.size(); ++i) r.entries[i] = entries[i];
  return r;
}

inline InvoiceRecord invoice(const std::string& date, const std::string& number,
                             const std::string& partnerType, std::int32_t partner, double amount,
                             double paid) {
  InvoiceRecord i;
  // Invoice and booking dates are the same, so the tests do not depend on which of the two a
  // report reads.
  i.invoiceDate = i.bookingDate = date;
  i.invoiceNumber = number;
  i.partnerType = partnerType;
  i.partnerNumber = partner;
  i.amount = amount;
  i.paidAmount = paid;
  return i;
}

// The book year 2024 in twelve months.
inline AdminSettingsRecord monthsOf2024() {
  AdminSettingsRecord s;
  s.startDate = "20240101";
  s.endDate = "20241231";
  for (int m = 1; m <= 12; ++m)
    s.periodStarts[static_cast<std::size_t>(m - 1)] =
        "2024" + std::string(m < 10 ? "0" : "") + std::to_string(m) + "01";
  // Slot 12 holds the day after the year, which serves as December's end.
  s.periodStarts[12] = "20250101";
  return s;
}

// A small administration: bank and debtors (debit), equity (credit), the profit and the
// transfer account on the balance sheet; sales (credit) and costs (debit) on the income
// statement. The book year 2024 in months.
class ReportBooks : public ::testing::Test {
 protected:
  // Members are initialized in declaration order, so dir_ exists before store_ takes its path, and
  // categories_ and accounts_ are filled before placement_ is computed here. The placement uses
  // the bounds 20231231 to 20250101.
  ReportBooks() : store_(dir_.path()) {
    store_.administrationDirectory = dir_ / "data/A/";
    std::filesystem::create_directories(store_.administrationDirectory);
    placement_ = placeAccounts(categories_, accounts_, {"20231231", "20240101", "20250101"});
  }
  PeriodBalances compute(const std::string& label, const PeriodBounds& bounds,
                         const std::vector<FreezeRecord>& freezes = {}) {
    // The journal file set stays open only while the balances are computed.
    FileSet set(store_, "JVO");
    EXPECT_TRUE(set.ok()) << store_.openFailureMessage();
    return computePeriodBalances(placement_, bounds, label, freezes, store_.file(FileCode::JVO));
  }
  void writeJournal(const std::vector<JournalLineRecord>& lines) {
    writeRecords(store_.administrationDirectory + "book.vlt", lines);
  }
  void writeInvoices(const std::vector<InvoiceRecord>& invoices) {
    writeRecords(store_.administrationDirectory + "invsum.vlt", invoices);
  }
  const AccountTotals& totals(const PeriodBalances& b, const std::string& number) {
    for (std::size_t i = 0; i < placement_.accounts.size(); ++i)
      if (placement_.accounts[i].account->number == number) return b.accounts[i];
    // An account that was never placed fails the test but still returns a reference, so the
    // caller's comparison can run.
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
  // placement_ points into accounts_, as totals() reads account->number. Changing a field in
  // place, as the captions are, keeps it valid, but resizing accounts_ after construction would
  // not.
  AccountPlacement placement_;
};

}  // namespace tallymoor::testing
