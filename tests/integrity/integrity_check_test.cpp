// The integrity check finds each kind of damage, named and placed, passes a healthy
// administration (also one booked by the program's own postings), and writes nothing.

#include "integrity/integrity_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <random>

#include "documents/document_links.h"
#include "documents/invoice_book.h"
#include "documents/invoice_file.h"
#include "documents/payment_book.h"
#include "integrity/integrity_fixture.h"
#include "journal/voucher_posting.h"
#include "records/partner_record.h"
#include "records/record_layout.h"

namespace tallymoor {
namespace {

using testing::bookedLine;
using testing::Books;
using testing::FaultPlace;
using testing::healthyBooks;
using testing::placesOf;

// The fixture adds nothing; tests use its store_, its write of a Books value and pathOf for each
// file's path.
class IntegrityCheckTest : public testing::IntegrityBooks {};

TEST_F(IntegrityCheckTest, AHealthyAdministrationHasNoFault) {
  const Books books = healthyBooks();
  write(books);
  const IntegrityReport report = checkIntegrity(store_, books.settings);
  EXPECT_TRUE(report.opened) << report.message;
  EXPECT_EQ(placesOf(report.faults), std::vector<FaultPlace>{});
  EXPECT_TRUE(report.ok());
}

// Settings of an administration that was never frozen: no approved year, no last closed period and
// period "00/00". The check must pass and must not create any file while opening.
TEST_F(IntegrityCheckTest, AnAdministrationWithoutFilesIsWholeAndGetsNoFile) {
  AdminSettingsRecord settings = healthyBooks().settings;
  settings.approvedYear = settings.lastClosedPeriod = "";
  settings.currentPeriod = "00/00";
  const IntegrityReport report = checkIntegrity(store_, settings);
  EXPECT_TRUE(report.ok()) << report.message;
  EXPECT_TRUE(std::filesystem::is_empty(store_.administrationDirectory));
}

// One damage case: its name goes to the trace, change is applied to a fresh copy of the healthy
// books, and expected lists the places the check must report.
struct Damage {
  const char* name;
  std::function<void(Books&)> change;
  std::vector<FaultPlace> expected;
};

// seen counts only lines of the given entry, because && skips the increment for other lines; row 1
// therefore returns the entry's second line in journal order. Asking for a row beyond the entry's
// lines throws.
JournalLineRecord& lineOf(Books& b, const std::string& entry, std::size_t row) {
  std::size_t seen = 0;
  for (JournalLineRecord& l : b.journal)
    if (l.entryNumber == entry && seen++ == row) return l;
  throw std::logic_error("no such line");
}

// Fields other than these four keep their defaults.
FreezeAccountEntry frozenEntry(const char* number, const char* type, double closingNormal) {
  FreezeAccountEntry e;
  e.accountNumber = number;
  e.typeLetter = type;
  e.closingNormal = closingNormal;
  return e;
}

// January's freeze record with the balances its freeze computed from the healthy journal:
// what each D and C account moved on its normal side, the result on P and T.
void withJanuaryBalances(Books& b) {
  // freezes[1] is January's freeze record; its first six entries are replaced, the rest are left
  // as healthyBooks made them.
  auto& entries = b.freezes[1].entries;
  entries[0] = frozenEntry("1100", "D", 50.7);
  entries[1] = frozenEntry("1300", "D", 71);
  entries[2] = frozenEntry("1810", "C", 21);
  entries[3] = frozenEntry("8000", "C", 100.7);
  entries[4] = frozenEntry("0990", "P", 0.3);
  entries[5] = frozenEntry("0995", "T", 0.3);
}

// A balanced voucher of two lines, inserted before the first line dated after it.
void insertVoucher(Books& b, const std::string& date, const std::string& entry,
                   const std::string& debit, const std::string& credit, double amount) {
  // Dates are YYYYMMDD strings, so string comparison orders them by day; lines of the same date
  // stay above the new voucher, and with no later line it is appended.
  const auto at = std::find_if(b.journal.begin(), b.journal.end(),
                               [&](const JournalLineRecord& l) { return l.date > date; });
  b.journal.insert(
      at, {bookedLine(date, entry, debit, amount, 0), bookedLine(date, entry, credit, 0, amount)});
}

TEST_F(IntegrityCheckTest, AFrozenPeriodWhoseJournalMatchesItsFreezeRecordHasNoFault) {
  Books books = healthyBooks();
  withJanuaryBalances(books);
  // After the freeze: February is open, and the year result on the book year's first day
  // belongs to the year-end freeze of the opening period.
  insertVoucher(books, "20240101", "! SYSTEM", "0990", "0900", 4);
  // Dated in February, after the last freeze, so it must not disturb January's frozen balances.
  insertVoucher(books, "20240203", "2", "1100", "8000", 9);
  write(books);
  const IntegrityReport report = checkIntegrity(store_, books.settings);
  EXPECT_EQ(placesOf(report.faults), std::vector<FaultPlace>{});
}

// Journal faults are placed by date and entry number, file faults by file name and 1-based record
// number; each case starts again from the healthy books.
TEST_F(IntegrityCheckTest, EachDamageIsFoundWithItsKindAndPlace) {
  const std::vector<Damage> cases = {
      {"a voucher dated before the one above it",
       [](Books& b) {
         // Both lines of January's result voucher are moved to the first day, so they now stand
         // below vouchers dated later; the fault names record 10 of the journal file.
         lineOf(b, "! SYSTEM", 0).date = "20240101";
         lineOf(b, "! SYSTEM", 1).date = "20240101";
       },
       {{"out-of-order", "book.vlt record 10"}}},
      {"a voucher off balance by one cent",
       [](Books& b) { lineOf(b, "1", 3).credit = 0.69; },
       {{"unbalanced", "20240105 1"}}},
      {"a system voucher off balance",
       [](Books& b) { lineOf(b, "! SYSTEM", 1).credit = 0.31; },
       {{"unbalanced", "20240131 ! SYSTEM"}}},
      {"a voucher of nine lines",
       [](Books& b) {
         // Five zero-amount lines are inserted within voucher 1, bringing it to nine lines while
         // keeping it balanced, so only the line count is at fault.
         for (int i = 0; i < 5; ++i)
           b.journal.insert(b.journal.begin() + 4, bookedLine("20240105", "1", "1100", 0, 0));
       },
       {{"too-many-lines", "20240105 1"}}},
      {"a line on an account the chart lacks",
       [](Books& b) { lineOf(b, "CUS12/I1", 2).accountNumber = "1811"; },
       {{"unknown-account", "20240110 CUS12/I1"}}},
      {"an amount without account",
       [](Books& b) { lineOf(b, "1", 1).accountNumber = ""; },
       {{"no-account", "20240105 1"}}},
      {"an amount that is no number",
       [](Books& b) { lineOf(b, "1", 1).debit = std::nan(""); },
       {{"bad-amount", "20240105 1"}}},
      {"an invoice voucher and a settlement of a missing invoice",
       [](Books& b) { b.invoices.erase(b.invoices.begin()); },
       {{"broken-link", "20240110 CUS12/I1"}, {"broken-link", "20240120 CUS12/1"}}},
      {"a payment voucher of a missing payment",
       [](Books& b) { b.payments.clear(); },
       {{"broken-link", "20240120 CUS12/1"}}},
      {"an invoice voucher whose invoice is not marked",
       [](Books& b) { b.invoices[0].voucherCreated = false; },
       {{"broken-link", "20240110 CUS12/I1"}}},
      {"a payment voucher whose payment is not marked",
       [](Books& b) { b.payments[0].voucherCreated = false; },
       {{"broken-link", "20240120 CUS12/1"}}},
      {"two vouchers proposed from one invoice",
       [](Books& b) {
         // The copied lines get a different entry number that links to the same invoice, and are
         // inserted as a second voucher; the fault is placed at the original voucher.
         std::vector<JournalLineRecord> copy;
         for (JournalLineRecord l : b.journal)
           if (l.entryNumber == "CUS12/I1") {
             l.entryNumber = "CUS012/I1";
             copy.push_back(l);
           }
         b.journal.insert(b.journal.begin() + 4, copy.begin(), copy.end());
       },
       {{"broken-link", "20240110 CUS12/I1"}}},
      {"a marked invoice without voucher",
       [](Books& b) { b.invoices[1].voucherCreated = true; },
       {{"missing-voucher", "invsum.vlt record 2"}}},
      {"a marked payment without voucher",
       [](Books& b) {
         // A copy of the first payment under number 2 keeps its voucher mark, but no voucher
         // refers to it.
         PaymentRecord p2 = b.payments[0];
         p2.number = 2;
         b.payments.push_back(p2);
       },
       {{"missing-voucher", "payment.vlt record 2"}}},
      {"a paid amount a cent above the settlements",
       [](Books& b) { b.invoices[0].paidAmount = 50.01; },
       {{"paid-amount", "invsum.vlt record 1"}}},
      {"a paid amount that is no number",
       [](Books& b) { b.invoices[0].paidAmount = std::nan(""); },
       {{"bad-amount", "invsum.vlt record 1"}}},
      {"a prepayment left out of the paid amount",
       [](Books& b) { b.invoices[1].paidAmount = 0; },
       {{"paid-amount", "invsum.vlt record 2"}}},
      {"a settlement of another invoice's number",
       [](Books& b) { lineOf(b, "CUS12/1", 1).invoiceNumber = "I2"; },
       {{"broken-link", "20240120 CUS12/1"}, {"paid-amount", "invsum.vlt record 1"}}},
      {"a freeze label that skips a period",
       [](Books& b) {
         // The settings move on with the label, so that only the skipped period is faulted and not
         // the status fields.
         b.freezes[1].periodLabel = "2024-02/12";
         b.settings.lastClosedPeriod = "02/12";
         b.settings.currentPeriod = "03/12";
       },
       {{"freeze-labels", "freeze.vlt record 2"}}},
      {"a freeze label that skips a year",
       [](Books& b) {
         // The current year follows the wrong label, again leaving the label as the only fault.
         b.freezes[1].periodLabel = "2025-01/12";
         b.settings.currentYear = "2025";
       },
       {{"freeze-labels", "freeze.vlt record 2"}}},
      {"a freeze label that is no label",
       [](Books& b) { b.freezes[0].periodLabel = "2023-1/1"; },
       {{"freeze-labels", "freeze.vlt record 1"}}},
      {"a current period that is not the one after the last freeze",
       [](Books& b) { b.settings.currentPeriod = "03/12"; },
       {{"status-fields", "settings"}}},
      {"a last closed period that is not the last freeze's",
       [](Books& b) { b.settings.lastClosedPeriod = "02/12"; },
       {{"status-fields", "settings"}}},
      {"an approved year that moved within a year",
       [](Books& b) { b.settings.approvedYear = "2024"; },
       {{"status-fields", "settings"}}},
      {"a year end whose current year did not move on",
       [](Books& b) {
         // The last freeze is removed and the settings are set back to the state after the first
         // freeze only.
         b.freezes.pop_back();
         b.settings.lastClosedPeriod = "01/01";
         b.settings.currentPeriod = "01/12";
         b.settings.currentYear = "2023";
       },
       // January's result voucher has lost the freeze that booked it.
       {{"status-fields", "settings"}, {"system-voucher", "20240131 ! SYSTEM"}}},
      {"a system voucher on a day no freeze books on",
       [](Books& b) { insertVoucher(b, "20240215", "! SYSTEM", "0990", "0900", 1); },
       {{"system-voucher", "20240215 ! SYSTEM"}}},
      {"a reserved system voucher in a frozen period",
       [](Books& b) { insertVoucher(b, "20240110", "{SYSTEM}", "0990", "0900", 1); },
       {{"system-voucher", "20240110 {SYSTEM}"}}},
      {"a voucher posted into January after its freeze",
       [](Books& b) {
         // The frozen balances must match the healthy journal, or the check would fault them
         // without the late voucher; two faults, both at January's record, are expected.
         withJanuaryBalances(b);
         insertVoucher(b, "20240125", "LATE", "1100", "8000", 5);
       },
       {{"frozen-period", "freeze.vlt record 2"}, {"frozen-period", "freeze.vlt record 2"}}},
      {"a voucher taken out of January after its freeze",
       [](Books& b) {
         withJanuaryBalances(b);
         // Removes every line of voucher 1, a January voucher already counted in the frozen
         // balances.
         std::erase_if(b.journal, [](const JournalLineRecord& l) { return l.entryNumber == "1"; });
       },
       {{"frozen-period", "freeze.vlt record 2"}, {"frozen-period", "freeze.vlt record 2"}}},
      {"a freeze entry that is no number",
       [](Books& b) {
         withJanuaryBalances(b);
         // The following cases show that both infinities and values as large as 1e308 or -1e308
         // are faulted as bad amounts, not only NaN.
         b.freezes[1].entries[0].closingNormal = std::nan("");
       },
       {{"bad-amount", "freeze.vlt record 2"}}},
      {"a freeze entry of infinity",
       [](Books& b) { b.freezes[0].entries[7].openingNormal = HUGE_VAL; },
       {{"bad-amount", "freeze.vlt record 1"}}},
      {"a freeze entry of minus infinity",
       [](Books& b) { b.freezes[1].entries[0].yearOpening = -HUGE_VAL; },
       {{"bad-amount", "freeze.vlt record 2"}}},
      {"a freeze entry of 1e308",
       [](Books& b) { b.freezes[1].entries[2].closingOpposite = 1e308; },
       {{"bad-amount", "freeze.vlt record 2"}}},
      {"an account's start amount of -1e308",
       [](Books& b) { b.accounts[3].startAmount = -1e308; },
       {{"bad-amount", "ledger.vlt record 4"}}},
      {"a payment that is no number",
       [](Books& b) { b.payments[0].amount = std::nan(""); },
       {{"bad-amount", "payment.vlt record 1"}}},
      {"an invoice amount of infinity",
       [](Books& b) { b.invoices[1].amount = HUGE_VAL; },
       {{"bad-amount", "invsum.vlt record 2"}}},
      {"a last closed period without any freeze",
       [](Books& b) {
         // Without freezes the approved year is emptied, yet the last closed period is left set,
         // which is what the settings are faulted for.
         b.freezes.clear();
         b.settings.approvedYear = "";
       },
       {{"status-fields", "settings"}, {"system-voucher", "20240131 ! SYSTEM"}}},
  };
  // Besides the places, every damaged case must make the report not ok, and every fault text must
  // end with a full stop.
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    Books books = healthyBooks();
    c.change(books);
    write(books);
    const IntegrityReport report = checkIntegrity(store_, books.settings);
    EXPECT_TRUE(report.opened) << report.message;
    std::vector<FaultPlace> expected = c.expected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(placesOf(report.faults), expected);
    EXPECT_FALSE(report.ok());
    for (const IntegrityFault& f : report.faults) EXPECT_EQ(f.text.back(), '.') << f.text;
  }
}

// Here the damage is put into the written bytes, since a record value could not hold it.
TEST_F(IntegrityCheckTest, FieldsBeyondWhatTheirRecordCanHoldAreFoundInEveryFile) {
  // The bytes of a record changed behind the program's back: a length byte beyond its field,
  // an amount that is no number, a period count no book year has.
  struct Patch {
    const char* name;
    FileCode code;
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
    FaultPlace expected;
  };
  // The last text field of each layout is patched: its length byte is set one above the field's
  // capacity.
  const TextField invoiceText = layoutOf<InvoiceRecord>().texts.back();
  const TextField partnerText = layoutOf<PartnerRecord>().texts.back();
  const TextField settingsText = layoutOf<AdminSettingsRecord>().texts.back();
  auto beyond = [](const TextField& f) {
    return std::vector<std::uint8_t>{static_cast<std::uint8_t>(f.capacity + 1)};
  };
  // Eight bytes written over the partner's credit limit amount.
  const std::uint8_t nan[] = {0, 0, 0, 0, 0, 0, 0xf8, 0x7f};
  // Offset of the two-byte period count in the settings record; each case's two bytes give the
  // count named in its name.
  const std::size_t count = AdminSettingsRecord::kPeriodCountOffset;
  const std::vector<Patch> cases = {
      {"a journal date of 9 characters",
       FileCode::JVO,
       0,
       {9},
       {"text-length", "book.vlt record 1"}},
      {"a journal account number of 16",
       FileCode::JVO,
       183,
       {16},
       {"text-length", "book.vlt record 1"}},
      {"a journal line text of 200",
       FileCode::JVO,
       132,
       {200},
       {"text-length", "book.vlt record 1"}},
      {"an invoice text beyond its field",
       FileCode::INV,
       InvoiceRecord::kSize + invoiceText.offset,
       beyond(invoiceText),
       {"text-length", "invsum.vlt record 2"}},
      {"a partner text beyond its field",
       FileCode::CUS,
       partnerText.offset,
       beyond(partnerText),
       {"text-length", "customer.vlt record 1"}},
      {"a settings text beyond its field",
       FileCode::ADS,
       settingsText.offset,
       beyond(settingsText),
       {"text-length", "adminset.vlt record 1"}},
      {"a partner's credit limit that is no number",
       FileCode::CUS,
       1408,
       std::vector<std::uint8_t>(std::begin(nan), std::end(nan)),
       {"bad-amount", "customer.vlt record 1"}},
      {"settings of 0 periods",
       FileCode::ADS,
       count,
       {0, 0},
       {"period-count", "adminset.vlt record 1"}},
      {"settings of 99 periods",
       FileCode::ADS,
       count,
       {99, 0},
       {"period-count", "adminset.vlt record 1"}},
      {"settings of -3 periods",
       FileCode::ADS,
       count,
       {0xfd, 0xff},
       {"period-count", "adminset.vlt record 1"}},
  };
  for (const Patch& c : cases) {
    SCOPED_TRACE(c.name);
    const Books books = healthyBooks();
    write(books);
    // A settings file and a customer file with one default partner are written, so the ADS and CUS
    // cases have a record to patch.
    testing::writeRecords(pathOf(FileCode::ADS), std::vector<AdminSettingsRecord>{books.settings});
    testing::writeRecords(pathOf(FileCode::CUS), std::vector<PartnerRecord>{PartnerRecord{}});
    // The books must be clean before patching, so that the one expected fault can only come from
    // the patched bytes.
    ASSERT_TRUE(checkIntegrity(store_, books.settings).ok());
    std::string bytes = testing::readFile(pathOf(c.code));
    // The bytes are overwritten in place; the file's length stays the same, so only the field is
    // damaged.
    for (std::size_t i = 0; i < c.bytes.size(); ++i)
      bytes[c.offset + i] = static_cast<char>(c.bytes[i]);
    testing::writeFile(pathOf(c.code), bytes);
    const IntegrityReport report = checkIntegrity(store_, books.settings);
    EXPECT_EQ(placesOf(report.faults), std::vector<FaultPlace>{c.expected});
    for (const IntegrityFault& f : report.faults) EXPECT_EQ(f.text.back(), '.') << f.text;
  }
}

TEST_F(IntegrityCheckTest, AJournalCutShortIsReadUpToItsLastWholeLine) {
  const Books books = healthyBooks();
  write(books);
  // One byte short: the last line is incomplete, the check reads the lines before it, and reports
  // the partial record 11 as a size fault.
  std::filesystem::resize_file(pathOf(FileCode::JVO),
                               books.journal.size() * JournalLineRecord::kSize - 1);
  const IntegrityReport report = checkIntegrity(store_, books.settings);
  EXPECT_TRUE(report.opened) << report.message;
  // The system voucher lost its credit line; everything before it is judged as usual.
  EXPECT_EQ(placesOf(report.faults),
            (std::vector<FaultPlace>{{"journal-size", "book.vlt record 11"},
                                     {"unbalanced", "20240131 ! SYSTEM"}}));
}

TEST_F(IntegrityCheckTest, ADamagedInvoiceFileIsNamedAndTheOtherFilesAreStillChecked) {
  Books books = healthyBooks();
  lineOf(books, "1", 3).credit = 0.69;
  write(books);
  // Two records and seven bytes: the length is not a whole number of records, so the file is named
  // without a record, while the journal's unbalanced voucher is still found.
  std::filesystem::resize_file(pathOf(FileCode::INV), 2 * InvoiceRecord::kSize + 7);
  const IntegrityReport report = checkIntegrity(store_, books.settings);
  EXPECT_EQ(placesOf(report.faults), (std::vector<FaultPlace>{{"damaged-file", "invsum.vlt"},
                                                              {"unbalanced", "20240105 1"}}));
}

TEST_F(IntegrityCheckTest, AFileInUseLeavesTheCheckUnrunWithTheStoresMessage) {
  const Books books = healthyBooks();
  write(books);
  // A second store on the same administration directory holds the freeze file open, so the check
  // cannot open its files and reports no faults, only a message.
  RecordStore other(dir_.path());
  other.administrationDirectory = store_.administrationDirectory;
  FileSet held(other, "FRZ");
  ASSERT_TRUE(held.ok());
  const IntegrityReport report = checkIntegrity(store_, books.settings);
  EXPECT_FALSE(report.opened);
  EXPECT_FALSE(report.message.empty());
  EXPECT_FALSE(report.ok());
}

TEST_F(IntegrityCheckTest, RunInsideASetThatHoldsItsFilesItLeavesTheSetOpen) {
  const Books books = healthyBooks();
  write(books);
  // The set is already open with the files the check reads; the check must use it and leave it,
  // and the journal, open afterwards.
  FileSet set(store_, "FRZ;ADS;GLA;JVO;INV;PAY;");
  ASSERT_TRUE(set.ok()) << store_.openFailureMessage();
  EXPECT_TRUE(checkIntegrity(store_, books.settings).ok());
  EXPECT_TRUE(store_.isSetOpen());
  EXPECT_TRUE(store_.isOpen(FileCode::JVO));
}

// 300 vouchers of debit 1 against credit 2, each unbalanced. The fault at index cap - 1 is voucher
// 1199, so the cap is 200 and the extra "more" fault counts 300 - 200 = 100.
TEST_F(IntegrityCheckTest, ManyFaultsAreCappedWithHowManyMore) {
  Books books = healthyBooks();
  books.journal.clear();
  for (int v = 0; v < 300; ++v) {
    const std::string entry = std::to_string(1000 + v);
    books.journal.push_back(bookedLine("20240301", entry, "1100", 1, 0));
    books.journal.push_back(bookedLine("20240301", entry, "8000", 0, 2));
  }
  // Invoices and payments are removed, so that no link faults add to the count.
  books.invoices.clear();
  books.payments.clear();
  write(books);
  const IntegrityReport report = checkIntegrity(store_, books.settings);
  ASSERT_EQ(report.faults.size(), FaultList::kDefaultCap + 1);
  EXPECT_EQ(report.faults.front().where, "20240301 1000");
  EXPECT_EQ(report.faults[FaultList::kDefaultCap - 1].where, "20240301 1199");
  EXPECT_EQ(report.faults.back().kind, "more");
  EXPECT_NE(report.faults.back().text.find("and 100 more"), std::string::npos)
      << report.faults.back().text;
}

// Every file of the directory with its bytes and modification time.
std::map<std::string, std::pair<std::string, std::timespec>> snapshot(const std::string& dir) {
  // Keyed by file name, each with its full contents and nanosecond modification time.
  std::map<std::string, std::pair<std::string, std::timespec>> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    struct stat st {};
    ::stat(entry.path().c_str(), &st);
    files[entry.path().filename()] = {testing::readFile(entry.path()), st.st_mtim};
  }
  return files;
}

// std::timespec has no equality operator of its own; this one lets the modification times be
// compared below.
bool operator==(const std::timespec& a, const std::timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

TEST_F(IntegrityCheckTest, TheCheckWritesNothing) {
  struct Case {
    const char* name;
    std::function<void(Books&)> change;
    bool cutJournal;
  };
  const std::vector<Case> cases = {
      {"healthy", [](Books&) {}, false},
      {"every kind of fault at once",
       [](Books& b) {
         lineOf(b, "1", 3).credit = 0.69;
         b.invoices[0].paidAmount = 1;
         b.invoices[1].voucherCreated = true;
         b.freezes[1].periodLabel = "2024-05/12";
       },
       true},
      {"no freeze file", [](Books& b) { b.freezes.clear(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The directory is made afresh for each case, so no file from an earlier case is counted.
    std::filesystem::remove_all(store_.administrationDirectory);
    std::filesystem::create_directories(store_.administrationDirectory);
    Books books = healthyBooks();
    c.change(books);
    write(books);
    // write still produced a freeze file, so it is removed to leave none at all.
    if (books.freezes.empty()) std::filesystem::remove(pathOf(FileCode::FRZ));
    if (c.cutJournal)
      std::filesystem::resize_file(pathOf(FileCode::JVO),
                                   books.journal.size() * JournalLineRecord::kSize - 100);
    const auto before = snapshot(store_.administrationDirectory);
    // A moment later, so that any write would show in the modification times.
    ::usleep(20000);
    const IntegrityReport report = checkIntegrity(store_, books.settings);
    EXPECT_TRUE(report.opened) << report.message;
    const auto after = snapshot(store_.administrationDirectory);
    // Equal counts plus each name found below mean no file was made or removed.
    ASSERT_EQ(after.size(), before.size()) << "no file made, none removed, no rollback copy";
    for (const auto& [name, file] : before) {
      SCOPED_TRACE(name);
      ASSERT_TRUE(after.contains(name));
      EXPECT_EQ(after.at(name).first, file.first);
      EXPECT_TRUE(after.at(name).second == file.second);
    }
  }
}

// --- an administration booked by the program's own postings ---

PartnerRecord customer(std::int32_t number) {
  // A customer whose groups name the accounts of the healthy chart: 1300 for the partner, 8000 for
  // sales, 1810 for VAT.
  PartnerRecord p;
  p.relationshipType = "CUS";
  p.ourNumber = number;
  p.partnerGroup = "1300";
  p.salesCostGroups = {"8000", "", ""};
  p.vatGroup1 = "1810";
  p.cashDiscountAccount = "8900";
  return p;
}

TEST_F(IntegrityCheckTest, BooksPostedByTheProgramPassAndTheirLinksAreJudgedAsPostingMadeThem) {
  using namespace std::chrono;
  Books books = healthyBooks();
  books.journal.clear();
  books.invoices.clear();
  books.payments.clear();
  write(books);
  const Date openFrom{year{2024}, month{1}, day{1}};
  const PostingStamp stamp{"TESTER", "05-03-2024 09:00:00"};
  DocumentLinks links(store_);
  // A fixed seed makes every run post the same amounts.
  std::mt19937_64 random(20261213);
  auto post = [&](const VoucherDraft& draft) {
    return postVoucher(store_, draft, PostingMode::Add, openFrom, stamp, links).result ==
           VoucherPosting::Result::Saved;
  };
  for (int i = 1; i <= 12; ++i) {
    // Partners cycle through 2, 3, 1 as i runs 1, 2, 3.
    const std::int32_t partner = 1 + i % 3;
    InvoiceRecord invoice;
    // Invoices are dated 20240201 to 20240212, one per day.
    invoice.invoiceDate = invoice.bookingDate =
        "202402" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    invoice.partnerType = "CUS";
    invoice.partnerNumber = partner;
    invoice.invoiceNumber = "F" + std::to_string(i);
    // The amount is between 1.00 and 1000.99 in whole cents.
    invoice.amount = static_cast<double>(100 + random() % 100000) / 100;
    // Every fourth invoice is prepaid 0.30, and its paid amount starts as that prepayment.
    invoice.prepaidAmount = i % 4 == 0 ? 0.3 : 0;
    invoice.paidAmount = invoice.prepaidAmount;
    const InvoiceAddition added = addInvoiceAndPropose(store_, invoice, false, customer(partner),
                                                       {{"1810", 21}}, "Prepaid", openFrom, stamp);
    ASSERT_EQ(added.save.result, InvoiceSave::Result::Stored) << i;
    ASSERT_TRUE(post(added.proposal.draft)) << i;
    // Only odd-numbered invoices get a payment.
    if (i % 2 == 0) continue;
    // Part of the invoice paid, the rest left open.
    PaymentRecord payment;
    payment.valueDate = "202403" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    payment.kind = "CUS";
    payment.partnerNumber = partner;
    // A third of the amount in cents, truncated by integer division: 123.45 gives 12345 / 3 = 4115
    // cents, 41.15.
    payment.amount = static_cast<double>(std::llround(invoice.amount * 100) / 3) / 100;
    const PaymentAddition paid =
        addPaymentAndPropose(store_, payment, std::nullopt, "1100", customer(partner),
                             {{invoiceKeyOf(invoice), payment.amount}}, openFrom, stamp);
    ASSERT_EQ(paid.save.result, PaymentSave::Result::Stored) << i;
    ASSERT_TRUE(post(paid.proposal.draft)) << i;
  }
  const IntegrityReport report = checkIntegrity(store_, books.settings);
  EXPECT_EQ(placesOf(report.faults), std::vector<FaultPlace>{});

  // Damaged behind the program's back: the first invoice loses its mark.
  {
    // The set is closed at the end of this block, before the check runs again.
    FileSet set(store_, kPostingFileSet);
    ASSERT_TRUE(set.ok());
    RecordFile& invoices = store_.file(FileCode::INV);
    InvoiceRecord first = InvoiceRecord::decode(invoices.readAt(0));
    first.voucherCreated = false;
    invoices.writeAt(0, first.encode());
  }
  const IntegrityReport damaged = checkIntegrity(store_, books.settings);
  ASSERT_EQ(damaged.faults.size(), 1u);
  EXPECT_EQ(damaged.faults[0].kind, "broken-link");
  // The first invoice: i = 1 gives partner 2, date 20240201 and invoice number F1.
  EXPECT_EQ(damaged.faults[0].where, "20240201 CUS2/F1");
}

}  // namespace
}  // namespace tallymoor
