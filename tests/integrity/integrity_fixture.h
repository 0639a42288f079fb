#pragma once
// A small healthy administration for the integrity tests, as plain records that a test can
// damage before they are written: a chart, a journal with an ordinary voucher of small
// amounts, an invoice voucher, a payment voucher settling part of the invoice and a system
// voucher, the invoice and payment files, two freeze records and settings that agree.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "integrity/integrity_check.h"
#include "journal/blank_padded_text.h"
#include "record-store/file_registry.h"
#include "record-store/record_store.h"
#include "records/admin_settings_record.h"
#include "records/freeze_record.h"
#include "records/gl_account_record.h"
#include "records/invoice_record.h"
#include "records/journal_line_record.h"
#include "records/payment_record.h"
#include "support/record_file_contents.h"
#include "support/temp_directory.h"

namespace tallymoor::testing {

// A journal line as posting writes it: account number blank-padded to its width.
inline JournalLineRecord bookedLine(const std::string& date, const std::string& entry,
                                    const std::string& account, double debit, double credit) {
  JournalLineRecord l;
  l.date = date;
  l.entryNumber = entry;
  l.accountNumber = blankPadded(account, JournalLineRecord::kAccountNumberWidth);
  l.debit = debit;
  l.credit = credit;
  return l;
}

struct Books {
  std::vector<GlAccountRecord> accounts;
  std::vector<JournalLineRecord> journal;
  std::vector<InvoiceRecord> invoices;
  std::vector<PaymentRecord> payments;
  std::vector<FreezeRecord> freezes;
  AdminSettingsRecord settings;
};

inline Books healthyBooks() {
  Books b;
  for (const char* number : {"0900", "0990", "0995", "1100", "1300", "1810", "8000"}) {
    GlAccountRecord a;
    a.number = number;
    b.accounts.push_back(a);
  }

  // 20240105 "1": small amounts whose doubles do not add up exactly, in cents they do.
  b.journal.push_back(bookedLine("20240105", "1", "1100", 0.1, 0));
  b.journal.push_back(bookedLine("20240105", "1", "1100", 0.2, 0));
  b.journal.push_back(bookedLine("20240105", "1", "1100", 0.4, 0));
  b.journal.push_back(bookedLine("20240105", "1", "8000", 0, 0.7));
  // 20240110 "CUS12/I1": the voucher proposed from invoice I1 of customer 12.
  JournalLineRecord gross = bookedLine("20240110", "CUS12/I1", "1300", 121, 0);
  gross.lineText = "12/I1";
  gross.invoiceAttached = true;
  gross.partnerType = "CUS";
  gross.partnerNumber = 12;
  gross.invoiceNumber = "I1";
  b.journal.push_back(gross);
  b.journal.push_back(bookedLine("20240110", "CUS12/I1", "8000", 0, 100));
  b.journal.push_back(bookedLine("20240110", "CUS12/I1", "1810", 0, 21));
  // 20240120 "CUS12/1": payment 1 of customer 12, settling 50.00 of I1.
  JournalLineRecord bank = bookedLine("20240120", "CUS12/1", "1100", 50, 0);
  bank.invoiceAttached = true;
  bank.partnerType = "CUS";
  bank.partnerNumber = 12;
  b.journal.push_back(bank);
  JournalLineRecord settlement = bookedLine("20240120", "CUS12/1", "1300", 0, 50);
  settlement.lineText = blankPadded("20240110/I1", JournalLineRecord::kLineTextWidth);
  settlement.invoiceAttached = true;
  settlement.partnerType = "CUS";
  settlement.partnerNumber = 12;
  settlement.invoiceNumber = "I1";
  b.journal.push_back(settlement);
  // The period result of January as the program books it.
  b.journal.push_back(bookedLine("20240131", "! SYSTEM", "0995", 0.3, 0));
  b.journal.push_back(bookedLine("20240131", "! SYSTEM", "0990", 0, 0.3));
  // The first line of a voucher without partner carries -1.
  for (std::size_t i = 0; i < b.journal.size(); ++i) {
    const bool first = i == 0 || b.journal[i - 1].entryNumber != b.journal[i].entryNumber;
    if (first && b.journal[i].partnerNumber == 0) b.journal[i].partnerNumber = -1;
  }

  InvoiceRecord i1;
  i1.invoiceDate = i1.bookingDate = "20240110";
  i1.partnerType = "CUS";
  i1.partnerNumber = 12;
  i1.invoiceNumber = "I1";
  i1.amount = 121;
  i1.paidAmount = 50;
  i1.voucherCreated = true;
  InvoiceRecord i2 = i1;
  i2.invoiceDate = i2.bookingDate = "20240215";
  i2.invoiceNumber = "I2";
  i2.amount = 10;
  i2.prepaidAmount = 2;
  i2.paidAmount = 2;
  i2.voucherCreated = false;
  b.invoices = {i1, i2};

  PaymentRecord p1;
  p1.valueDate = "20240120";
  p1.kind = "CUS";
  p1.partnerNumber = 12;
  p1.number = 1;
  p1.amount = 50;
  p1.voucherCreated = true;
  b.payments = {p1};

  // The first freeze closed the opening period as the year end of 2023; then January.
  FreezeRecord opening;
  opening.fromDate = "20231231";
  opening.toDate = "20240101";
  opening.periodLabel = "2023-01/01";
  opening.currentYear = "2024";
  opening.currentPeriod = "00/00";
  FreezeRecord january;
  january.fromDate = "20240101";
  january.toDate = "20240201";
  january.periodLabel = "2024-01/12";
  january.approvedYear = "2023";
  january.lastClosedPeriod = "01/01";
  january.currentYear = "2024";
  january.currentPeriod = "01/12";
  b.freezes = {opening, january};

  b.settings.startDate = "20240101";
  b.settings.endDate = "20241231";
  b.settings.periodCount = 12;
  b.settings.approvedYear = "2023";
  b.settings.lastClosedPeriod = "01/12";
  b.settings.currentYear = "2024";
  b.settings.currentPeriod = "02/12";
  return b;
}

// What a fault is judged by in the tests: its kind and where it lies.
using FaultPlace = std::pair<std::string, std::string>;

inline std::vector<FaultPlace> placesOf(const std::vector<IntegrityFault>& faults) {
  std::vector<FaultPlace> places;
  for (const IntegrityFault& f : faults) places.emplace_back(f.kind, f.where);
  std::sort(places.begin(), places.end());
  return places;
}

class IntegrityBooks : public ::testing::Test {
 protected:
  IntegrityBooks() : store_(dir_.path()) {
    store_.administrationDirectory = dir_ / "data/A/";
    std::filesystem::create_directories(store_.administrationDirectory);
  }
  std::string pathOf(FileCode code) const { return store_.pathOf(code); }
  void write(const Books& b) {
    writeRecords(pathOf(FileCode::GLA), b.accounts);
    writeRecords(pathOf(FileCode::JVO), b.journal);
    writeRecords(pathOf(FileCode::INV), b.invoices);
    writeRecords(pathOf(FileCode::PAY), b.payments);
    writeRecords(pathOf(FileCode::FRZ), b.freezes);
  }

  TempDirectory dir_;
  RecordStore store_;
};

}  // namespace tallymoor::testing
