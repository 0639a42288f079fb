/*
 * Tests the low-level journal writes: where insertVoucherLines places a voucher's lines and what
 * it refuses, how removeVoucher removes a whole run and which undo calls it derives from the
 * removed lines, that a failing undo inside an open FileSet leaves the file as it was, and how
 * paymentOfEntryNumber parses entry numbers. Journals are built from Line values with the shared
 * fixture and compared line by line after each operation.
 */
#include "journal/voucher_writes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "journal/journal_fixture.h"
#include "record-store/record_store.h"

namespace tallymoor {
namespace {

using testing::joined;
using testing::JournalOnDisk;
using testing::Line;
using testing::voucher;

// Records what a removal asks of the invoice and payment files.
class RecordingLinks : public JournalLinks {
 public:
  // A removal may only undo links; any posting-side call fails the test.
  void raisePaidAmount(const InvoiceKey&, double) override { ADD_FAILURE() << "a removal posts"; }
  void markPayment(const PaymentKey&) override { ADD_FAILURE() << "a removal posts"; }
  void markInvoice(const InvoiceKey&) override { ADD_FAILURE() << "a removal posts"; }
  // std::to_string prints six decimals, so an amount of 100 reads "100.000000".
  void lowerPaidAmount(const InvoiceKey& i, double amount) override {
    calls.push_back("lower paid " + describe(i) + " by " + std::to_string(amount));
  }
  void unmarkPayment(const PaymentKey& p) override {
    calls.push_back("unmark payment " + p.valueDate + " " + p.kind + " " +
                    std::to_string(p.partnerNumber) + " " + std::to_string(p.number));
  }
  void unmarkInvoice(const InvoiceKey& i) override {
    calls.push_back("unmark invoice " + describe(i));
  }
  std::vector<std::string> calls;

 private:
  static std::string describe(const InvoiceKey& i) {
    return i.bookingDate + " " + i.partnerType + " " + std::to_string(i.partnerNumber) + " " +
           i.invoiceNumber;
  }
};

TEST(InsertVoucherLines, LandsAfterEverySmallerOrEqualKeyAndKeepsTheRestInOrder) {
  struct Case {
    const char* name;
    std::vector<Line> before;
    std::vector<Line> inserted;
    std::vector<Line> after;
  };
  const auto a = voucher("20240105", "A", "a", 2);
  const auto b = voucher("20240110", "B", "b", 3);
  const auto nine = voucher("20240110", "9", "n", 2);
  // Entry numbers compare as text, so "10" lands before "9"; an equal key goes after the existing
  // run, not into it.
  const Case cases[] = {
      {"front insert moves every line up", joined({a, b}), voucher("20240101", "X", "x", 2),
       joined({voucher("20240101", "X", "x", 2), a, b})},
      {"append moves nothing", joined({a, b}), voucher("20240111", "X", "x", 3),
       joined({a, b, voucher("20240111", "X", "x", 3)})},
      {"\"10\" sorts before \"9\"", joined({a, nine}), voucher("20240110", "10", "t", 1),
       joined({a, voucher("20240110", "10", "t", 1), nine})},
      {"between two vouchers", joined({a, b}), voucher("20240107", "X", "x", 8),
       joined({a, voucher("20240107", "X", "x", 8), b})},
      {"after the lines of an equal key", joined({a, b}), voucher("20240105", "A", "z", 1),
       joined({a, voucher("20240105", "A", "z", 1), b})},
      {"into an empty journal", {}, voucher("20240105", "A", "a", 2), a},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JournalOnDisk journal(c.before);
    insertVoucherLines(journal.file(), testing::recordsOf(c.inserted));
    EXPECT_EQ(journal.lines(), c.after);
  }
}

TEST(InsertVoucherLines, RefusesWhatIsNoVoucherAndLeavesTheJournalAsItWas) {
  struct Case {
    const char* name;
    std::vector<Line> inserted;
  };
  // Each input breaks one rule: at least one line, at most eight, one key for all lines.
  const Case cases[] = {
      {"no line", {}},
      {"nine lines", voucher("20240105", "X", "x", 9)},
      {"two keys", {{"20240105", "X", "x1"}, {"20240105", "Y", "y1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JournalOnDisk journal(voucher("20240101", "A", "a", 2));
    const std::string before = journal.bytes();
    // The throw comes before anything is written; reopening and comparing bytes proves it.
    EXPECT_THROW(insertVoucherLines(journal.file(), testing::recordsOf(c.inserted)),
                 std::invalid_argument);
    journal.reopen();
    EXPECT_EQ(journal.bytes(), before);
  }
}

TEST(RemoveVoucher, RemovesTheWholeRunOfItsKey) {
  struct Case {
    const char* name;
    std::vector<Line> before;
    std::string date;
    std::string entry;
    RemovalOutcome outcome;
    std::size_t removed;
    std::vector<Line> after;
  };
  const auto a = voucher("20240105", "A", "a", 2);
  const auto b = voucher("20240110", "B", "b", 3);
  const auto c3 = voucher("20240112", "C", "c", 1);
  // removeVoucher takes an 11-line run, unlike deleteVoucher; an empty entry on an existing date
  // does not match "B", and absent keys and an empty file remove zero lines.
  const Case cases[] = {
      {"the last voucher", joined({a, b}), "20240110", "B", RemovalOutcome::Removed, 3, a},
      {"the first voucher", joined({a, b, c3}), "20240105", "A", RemovalOutcome::Removed, 2,
       joined({b, c3})},
      {"a voucher in the middle", joined({a, b, c3}), "20240110", "B", RemovalOutcome::Removed, 3,
       joined({a, c3})},
      {"the only voucher", b, "20240110", "B", RemovalOutcome::Removed, 3, {}},
      {"a run of more than 8 lines", joined({a, voucher("20240107", "I", "i", 11), b}), "20240107",
       "I", RemovalOutcome::Removed, 11, joined({a, b})},
      {"an absent key between vouchers", joined({a, b}), "20240107", "A", RemovalOutcome::NotFound,
       0, joined({a, b})},
      {"a key that only prefixes one", joined({a, b}), "20240110", "", RemovalOutcome::NotFound, 0,
       joined({a, b})},
      {"an empty journal", {}, "20240105", "A", RemovalOutcome::EmptyJournal, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JournalOnDisk journal(c.before);
    RecordingLinks links;
    const VoucherRemoval removal = removeVoucher(journal.file(), {c.date, c.entry}, links);
    EXPECT_EQ(removal.outcome, c.outcome);
    EXPECT_EQ(removal.linesRemoved, c.removed);
    EXPECT_EQ(journal.lines(), c.after);
    // The file shrinks to exactly the remaining records, leaving no stale records at its end.
    EXPECT_EQ(journal.bytes().size(), c.after.size() * JournalLineRecord::kSize);
    // Lines from the voucher helper carry no links, so no undo calls are expected.
    EXPECT_THAT(links.calls, ::testing::IsEmpty());
  }
}

// The lines of vouchers proposed from documents, as the posting links them.
JournalLineRecord linked(std::string date, std::string entry, std::string lineText,
                         std::string type, int partner, std::string invoice, double debit,
                         double credit, bool attached = true) {
  // Every line gets account 1300; attached defaults to true, and callers pass false for lines
  // without links.
  JournalLineRecord r;
  r.date = std::move(date);
  r.entryNumber = std::move(entry);
  r.lineText = std::move(lineText);
  r.accountNumber = "1300";
  r.invoiceAttached = attached;
  r.partnerType = std::move(type);
  r.partnerNumber = partner;
  r.invoiceNumber = std::move(invoice);
  r.debit = debit;
  r.credit = credit;
  return r;
}

TEST(RemoveVoucher, UndoesTheLinksOfItsLinesByTheKeysThePostingUsed) {
  struct Case {
    const char* name;
    std::vector<JournalLineRecord> voucher;
    std::vector<std::string> calls;
  };
  // The voucher date; the undo keys taken from the voucher itself use it.
  const std::string d = "20240301";
  // An invoice voucher unmarks its invoice by date, partner type, partner and invoice number; a
  // payment voucher unmarks the payment named by its entry number, e.g. CUS 12 3 from "CUS12/3",
  // then lowers each settled invoice by its credit, dated from the line text's leading date.
  // "VEN4/1001" has the form paymentOfEntryNumber accepts, yet only its invoice is unmarked.
  const Case cases[] = {
      {"a hand-entered voucher",
       {linked(d, "77", "rent", "", -1, "", 500, 0, false),
        linked(d, "77", "bank", "", 0, "", 0, 500, false)},
       {}},
      {"a sales invoice voucher",
       {linked(d, "CUS12/INV-7", "12/INV-7", "CUS", 12, "INV-7", 121, 0),
        linked(d, "CUS12/INV-7", "", "", 0, "", 0, 100, false),
        linked(d, "CUS12/INV-7", "", "", 0, "", 0, 21, false)},
       {"unmark invoice 20240301 CUS 12 INV-7"}},
      {"an invoice voucher whose invoice number is all digits is no payment voucher",
       {linked(d, "VEN4/1001", "4/1001", "VEN", 4, "1001", 0, 60),
        linked(d, "VEN4/1001", "", "", 0, "", 60, 0, false)},
       {"unmark invoice 20240301 VEN 4 1001"}},
      {"a customer payment settling two invoices",
       {linked(d, "CUS12/3", "", "CUS", 12, "", 150, 0),
        linked(d, "CUS12/3", "20240105/INV-7", "CUS", 12, "INV-7", 0, 100),
        linked(d, "CUS12/3", "20240210/INV-9", "CUS", 12, "INV-9", 0, 50)},
       {"unmark payment 20240301 CUS 12 3", "lower paid 20240105 CUS 12 INV-7 by 100.000000",
        "lower paid 20240210 CUS 12 INV-9 by 50.000000"}},
      {"an other receipt without settlement",
       {linked(d, "REC0/2", "", "REC", 0, "", 80, 0),
        linked(d, "REC0/2", "interest", "", 0, "", 0, 80, false)},
       {"unmark payment 20240301 REC 0 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each voucher is framed by a voucher before and after it, so removal is checked in the middle
    // of the file.
    std::vector<JournalLineRecord> records = testing::recordsOf(voucher("20240101", "A", "a", 2));
    records.insert(records.end(), c.voucher.begin(), c.voucher.end());
    const auto later = testing::recordsOf(voucher("20240401", "Z", "z", 1));
    records.insert(records.end(), later.begin(), later.end());
    JournalOnDisk journal(records);
    RecordingLinks links;
    // keyOf gives the date and entry number of the voucher's first line.
    const VoucherRemoval removal = removeVoucher(journal.file(), keyOf(c.voucher.front()), links);
    EXPECT_EQ(removal.linesRemoved, c.voucher.size());
    EXPECT_EQ(links.calls, c.calls);
    EXPECT_EQ(journal.lines(),
              joined({voucher("20240101", "A", "a", 2), voucher("20240401", "Z", "z", 1)}));
  }
}

TEST(RemoveVoucher, AnUndoThatFailsLeavesTheJournalAsItWasInTheOpenSet) {
  // The invoice file cannot be updated after the lines are gone: the open set puts the
  // journal back, so the voucher and its invoice stay in step.
  struct FailingLinks : RecordingLinks {
    // The invoice voucher's undo is unmarkInvoice, so this throws after the lines are removed.
    void unmarkInvoice(const InvoiceKey&) override { throw std::runtime_error("invoice file"); }
  };
  testing::TempDirectory start;
  std::filesystem::create_directories(start / "data/A");
  RecordStore store(start.path());
  store.administrationDirectory = start / "data/A/";
  const std::string path = start / "data/A/book.vlt";
  const std::vector<JournalLineRecord> records{
      linked("20240301", "CUS12/INV-7", "12/INV-7", "CUS", 12, "INV-7", 121, 0),
      linked("20240301", "CUS12/INV-7", "", "", 0, "", 0, 121, false)};
  testing::writeRecords(path, records);
  const std::string before = testing::readFile(path);
  FailingLinks links;
  // The FileSet is local to the block, so it is destroyed while the exception leaves the block,
  // before EXPECT_THROW catches it.
  EXPECT_THROW(
      {
        FileSet set(store, "JVO");
        ASSERT_TRUE(set.ok());
        removeVoucher(store.file(FileCode::JVO), keyOf(records.front()), links);
      },
      std::runtime_error);
  // Afterwards no set is open and the file holds its earlier bytes.
  EXPECT_FALSE(store.isSetOpen());
  EXPECT_EQ(testing::readFile(path), before);
}

TEST(PaymentOfEntryNumber, ReadsOnlyTheFormKindNumberSlashNumber) {
  struct Case {
    const char* entry;
    bool payment;
    std::int32_t partner;
    std::int32_t number;
  };
  // Accepted: one of the kinds shown, in capitals, then digits, a slash and digits. Refused: a
  // missing partner or number, a non-digit number, an unknown or lowercase kind, a space, a
  // partner too large for 32 bits, and entries without the form.
  for (const Case& c :
       {Case{"CUS12/3", true, 12, 3}, Case{"PAY0/17", true, 0, 17}, Case{"VEN7/0", true, 7, 0},
        Case{"CUS/3", false, 0, 0}, Case{"CUS12/", false, 0, 0}, Case{"CUS12/INV-7", false, 0, 0},
        Case{"XYZ12/3", false, 0, 0}, Case{"cus12/3", false, 0, 0}, Case{"CUS1 2/3", false, 0, 0},
        Case{"CUS99999999999/3", false, 0, 0}, Case{"77", false, 0, 0}, Case{"", false, 0, 0}}) {
    SCOPED_TRACE(c.entry);
    const auto payment = paymentOfEntryNumber("20240301", c.entry);
    ASSERT_EQ(payment.has_value(), c.payment);
    if (!payment) continue;
    EXPECT_EQ(payment->partnerNumber, c.partner);
    EXPECT_EQ(payment->number, c.number);
    // The kind is the entry's first three characters, and the value date is the date passed in.
    EXPECT_EQ(payment->kind, std::string(c.entry).substr(0, 3));
    EXPECT_EQ(payment->valueDate, "20240301");
  }
}

}  // namespace
}  // namespace tallymoor
