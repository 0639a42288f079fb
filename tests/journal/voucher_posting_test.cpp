/*
 * Exercises postVoucher and deleteVoucher end to end against a journal file, book.vlt, in a
 * temporary administration directory. Each test posts drafts built by the helpers below through
 * the fixture's post, then decodes the file into fixed-size JournalLineRecords or compares its raw
 * bytes to prove that a refused or failed operation wrote nothing. RecordingLinks stands in for
 * the invoice and payment files, so the tests can check which link calls a posting or removal
 * makes, in what order, and can make the posting side fail on demand. Refusal reasons, duplicate
 * keys, change mode, frozen periods and an unopenable directory are each covered.
 */
#include "journal/voucher_posting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "journal/voucher_writes.h"
#include "record-store/number_format.h"
#include "records/freeze_record.h"
#include "records/journal_line_record.h"
#include "support/record_file_contents.h"
#include "support/scoped_decimals.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

using namespace std::chrono;

// Booking date of most drafts; its text form "20240315" is what the journal lines and VoucherKeys
// in these tests are checked against.
const Date kDay{year{2024}, month{3}, day{15}};
// First open date handed to every post and deletion; a voucher dated 31 December 2023 falls before
// it and is refused as a closed period.
const Date kOpenFrom{year{2024}, month{1}, day{1}};
// User and timestamp that the posting copies onto every written line, as the first test checks.
const PostingStamp kStamp{"CLERK", "15-03-2024 10:00:00"};

// What the posting asks of the invoice and payment files, in order. On request the posting
// side throws, after the removal's undo and the new lines went through.
class RecordingLinks : public JournalLinks {
 public:
  // Posting side: throws instead of recording while fail is set. std::to_string prints six
  // decimals, so 100 becomes "100.000000" in the expected lists.
  void raisePaidAmount(const InvoiceKey& i, double amount) override {
    post("raise " + describe(i) + " " + std::to_string(amount));
  }
  void markPayment(const PaymentKey& p) override { post("mark payment " + describe(p)); }
  void markInvoice(const InvoiceKey& i) override { post("mark invoice " + describe(i)); }
  // Removal side: records even while fail is set, so a failed change still shows which undo calls
  // ran before the throw.
  void lowerPaidAmount(const InvoiceKey& i, double amount) override {
    record("lower " + describe(i) + " " + std::to_string(amount));
  }
  void unmarkPayment(const PaymentKey& p) override { record("unmark payment " + describe(p)); }
  void unmarkInvoice(const InvoiceKey& i) override { record("unmark invoice " + describe(i)); }

  // Every call in the order made; tests clear it before each step they check.
  std::vector<std::string> calls;
  // When true, the first posting-side call throws std::runtime_error and is not recorded.
  bool fail = false;

 private:
  void post(std::string call) {
    if (fail) throw std::runtime_error("the invoice file cannot be written");
    record(std::move(call));
  }
  void record(std::string call) { calls.push_back(std::move(call)); }
  // Joins the key fields with spaces, e.g. "20240315 CUS 1000 INV3" for the sales invoice draft.
  static std::string describe(const InvoiceKey& i) {
    return i.bookingDate + " " + i.partnerType + " " + std::to_string(i.partnerNumber) + " " +
           i.invoiceNumber;
  }
  // Payment keys print as value date, kind, partner and number, e.g. "20240315 CUS 1000 7".
  static std::string describe(const PaymentKey& p) {
    return p.valueDate + " " + p.kind + " " + std::to_string(p.partnerNumber) + " " +
           std::to_string(p.number);
  }
};

// Builds an open, unlocked row whose caption is derived from the account; the fourth field is left
// empty.
DraftRow row(const std::string& account, double debit, double credit,
             const std::string& description = "line") {
  return {description, account, "Caption " + account, "", debit, credit, false};
}

// Sets only the header fields and leaves the partner fields at their defaults, so the lines are
// written as for a voucher without partner; the date defaults to kDay.
VoucherDraft handVoucher(const std::string& entry, std::vector<DraftRow> rows, Date date = kDay) {
  VoucherDraft d;
  d.bookingDate = date;
  d.entryNumber = entry;
  d.journalName = "Day book";
  d.description = "Rent";
  d.documentId = "DOC1";
  d.rows = std::move(rows);
  return d;
}

// The voucher proposed from sales invoice INV3 of customer 1000: row 1 locked, the others open.
VoucherDraft salesInvoiceDraft() {
  // The 121 on the receivable row balances 100 revenue plus 21 tax, and its description carries
  // partner and invoice number; with these fields the posting marks invoice INV3, as the link
  // tests expect.
  VoucherDraft invoice = handVoucher(
      "CUS1000/INV3", {row("1300", 121, 0, "1000/INV3"), row("8000", 0, 100), row("1810", 0, 21)});
  invoice.partnerNumber = 1000;
  invoice.partnerType = "CUS";
  invoice.sourceReference = "20240315/CUS1000/INV3";
  invoice.refersToInvoice = true;
  invoice.rows[0].locked = true;
  return invoice;
}

class VoucherPostingTest : public ::testing::Test {
 protected:
  // The administration directory is created up front so posting can open the journal;
  // AnOpenFailureWritesNothing instead points it at a directory that does not exist.
  VoucherPostingTest() : store_(dir_.path()) {
    store_.administrationDirectory = dir_ / "data/ACME/";
    std::filesystem::create_directories(store_.administrationDirectory);
  }
  // The journal lies directly in the administration directory, whose path already ends in a slash.
  std::string journalPath() const { return store_.administrationDirectory + "book.vlt"; }
  std::string journalBytes() const {
    // Before the first save the file may not exist; that reads as an empty journal, so byte
    // comparisons work from the start.
    return std::filesystem::exists(journalPath()) ? testing::readFile(journalPath()) : "";
  }
  std::vector<JournalLineRecord> journal() const {
    const std::string bytes = journalBytes();
    // The loop below ignores a trailing partial record, so this check is what catches one.
    EXPECT_EQ(bytes.size() % JournalLineRecord::kSize, 0u);
    std::vector<JournalLineRecord> lines;
    for (std::size_t at = 0; at + JournalLineRecord::kSize <= bytes.size();
         at += JournalLineRecord::kSize) {
      const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes.data()) + at;
      lines.push_back(JournalLineRecord::decode(Bytes(begin, begin + JournalLineRecord::kSize)));
    }
    return lines;
  }
  // Every test posts with the same first open date, stamp and recording links; only draft and mode
  // vary.
  VoucherPosting post(const VoucherDraft& draft, PostingMode mode = PostingMode::Add) {
    return postVoucher(store_, draft, mode, kOpenFrom, kStamp, links_);
  }

  // dir_ must stay declared before store_, which the constructor builds from its path.
  testing::TempDirectory dir_;
  RecordStore store_;
  RecordingLinks links_;
};

TEST_F(VoucherPostingTest, AHandVoucherIsWrittenWithItsHeaderOnEveryLineAndNoPartner) {
  const auto posted = post(handVoucher("R1", {row("4000", 100, 0), row("1000", 0, 100)}));
  ASSERT_EQ(posted.result, VoucherPosting::Result::Saved);
  const auto lines = journal();
  ASSERT_EQ(lines.size(), 2u);
  for (const JournalLineRecord& line : lines) {
    EXPECT_EQ(line.date, "20240315");
    EXPECT_EQ(line.entryNumber, "R1");
    EXPECT_EQ(line.journalName, "Day book");
    EXPECT_EQ(line.voucherText, "Rent");
    EXPECT_EQ(line.documentId, "DOC1");
    EXPECT_EQ(line.userId, "CLERK");
    EXPECT_EQ(line.timestamp, "15-03-2024 10:00:00");
    EXPECT_FALSE(line.invoiceAttached);
  }
  EXPECT_EQ(lines[0].partnerNumber, -1) << "a voucher without partner";
  EXPECT_EQ(lines[1].partnerNumber, 0);
  // 4 plus 11 blanks: account numbers are stored padded to 15 characters, so the comparison
  // includes the padding.
  EXPECT_EQ(lines[0].accountNumber, "4000" + std::string(11, ' ')) << "stored blank-padded";
  EXPECT_EQ(lines[0].debit, 100);
  EXPECT_EQ(lines[1].credit, 100);
  // A voucher without partner makes no link calls.
  EXPECT_TRUE(links_.calls.empty());
}

TEST_F(VoucherPostingTest, RowsAreNettedToOneSideAndEmptyRowsAreNotWritten) {
  struct Case {
    const char* name;
    double debit, credit;
    double writtenDebit, writtenCredit;
    bool written;
  };
  const Case cases[] = {
      {"more debit", 100, 30, 70, 0, true},
      {"more credit", 30, 100, 0, 70, true},
      {"equal sides", 50, 50, 0, 0, false},
      {"cents", 0.1 + 0.2, 0, 0.3, 0, true},
      {"a tenth of a cent apart", 0.404, 0.4, 0.004, 0, true},
      {"less than 0.0001 apart", 0.40004, 0.4, 0, 0, false},
  };
  // Each case gets its own entry number so its lines can be picked out of the growing journal.
  int voucher = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string entry = "N" + std::to_string(++voucher);
    // Row 2 takes the opposite side of the net so the voucher balances: debit 100, credit 30 gives
    // net 70, a row 2 credit of 70, and row 1 written as debit 70.
    const double net = c.debit - c.credit;
    // The 1100 and 1200 rows keep two amount rows when the first two net to nothing, so the
    // voucher still passes the checks.
    const auto posted = post(handVoucher(
        entry, {row("4000", c.debit, c.credit), row("1000", net < 0 ? -net : 0, net > 0 ? net : 0),
                row("1100", 5, 0), row("1200", 0, 5)}));
    ASSERT_EQ(posted.result, VoucherPosting::Result::Saved);
    std::vector<JournalLineRecord> mine;
    for (const JournalLineRecord& line : journal())
      if (line.entryNumber == entry) mine.push_back(line);
    // When row 1 nets below 0.0001 row 2 does too, so both are dropped and only the 1100 and 1200
    // lines remain.
    ASSERT_EQ(mine.size(), c.written ? 4u : 2u);
    if (c.written) {
      EXPECT_EQ(mine[0].debit, c.writtenDebit);
      EXPECT_EQ(mine[0].credit, c.writtenCredit);
    }
  }
}

// The amounts are written as the checks judged them, to 0.0001, whatever the system shows.
TEST_F(VoucherPostingTest, AmountsAreWrittenExactlyAtEverySystemPrecision) {
  int voucher = 0;
  for (int decimals : {0, 2, 3, 4}) {
    SCOPED_TRACE(::testing::Message() << decimals << " decimals");
    // Sets the system's display precision for this iteration only.
    const testing::ScopedDecimals scope(decimals);
    const std::string entry = "X" + std::to_string(++voucher);
    // 10.125 debit against 10.1249 plus 0.0001 credit balances only at four decimals; each amount
    // must come back unrounded.
    ASSERT_EQ(post(handVoucher(entry, {row("4000", 10.125, 0), row("8000", 0, 10.1249),
                                       row("8001", 0, 0.0001)}))
                  .result,
              VoucherPosting::Result::Saved);
    std::vector<JournalLineRecord> mine;
    for (const JournalLineRecord& line : journal())
      if (line.entryNumber == entry) mine.push_back(line);
    ASSERT_EQ(mine.size(), 3u);
    EXPECT_EQ(mine[0].debit, 10.125);
    EXPECT_EQ(mine[1].credit, 10.1249);
    EXPECT_EQ(mine[2].credit, 0.0001);
    // 10.125 against 10.12 is 0.005 apart, which shows as zero at 0 or 2 decimals, yet the checks
    // refuse it at every precision.
    EXPECT_NE(
        post(handVoucher("Y" + entry, {row("4000", 10.125, 0), row("8000", 0, 10.12)})).result,
        VoucherPosting::Result::Saved)
        << "a difference the display rounds away is refused";
  }
}

TEST_F(VoucherPostingTest, AVoucherTheChecksRefuseWritesNothing) {
  // KEEP is saved first so the journal is not empty and the byte comparison has content.
  ASSERT_EQ(post(handVoucher("KEEP", {row("4000", 10, 0), row("1000", 0, 10)})).result,
            VoucherPosting::Result::Saved);
  const std::string before = journalBytes();
  struct Case {
    const char* name;
    VoucherDraft draft;
    PostingFault fault;
  };
  // In "one row" both rows hold zero, which counts as fewer than two amount rows; "system key"
  // uses the reserved entry number in an ordinary mode.
  const Case cases[] = {
      {"a cent short", handVoucher("A", {row("4000", 100, 0), row("1000", 0, 99.99)}),
       PostingFault::Unbalanced},
      {"a cent over", handVoucher("B", {row("4000", 99.99, 0), row("1000", 0, 100)}),
       PostingFault::Unbalanced},
      {"one row", handVoucher("C", {row("4000", 0, 0), row("1000", 0, 0)}),
       PostingFault::FewerThanTwoAmountRows},
      {"no account", handVoucher("D", {row("", 10, 0), row("1000", 0, 10)}),
       PostingFault::AmountWithoutAccount},
      {"system key", handVoucher("! SYSTEM", {row("4000", 10, 0), row("1000", 0, 10)}),
       PostingFault::SystemEntryNumber},
      {"closed period",
       handVoucher("E", {row("4000", 10, 0), row("1000", 0, 10)},
                   Date{year{2023}, month{12}, day{31}}),
       PostingFault::BeforeFirstOpenDate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case is tried in both modes, and neither may write.
    for (PostingMode mode : {PostingMode::Add, PostingMode::Change}) {
      const auto posted = post(c.draft, mode);
      EXPECT_EQ(posted.result, VoucherPosting::Result::Refused);
      // Only membership is checked, since a draft may draw more than one fault.
      EXPECT_NE(std::find(posted.faults.begin(), posted.faults.end(), c.fault),
                posted.faults.end());
      EXPECT_EQ(journalBytes(), before);
    }
  }
}

TEST_F(VoucherPostingTest, ANewVoucherWithAnExistingKeyIsRefusedAndAChangeReplacesIt) {
  // R1 gets three lines and R2 two, so R1 sits before R2 in the file.
  ASSERT_EQ(
      post(handVoucher("R1", {row("4000", 100, 0), row("1000", 0, 60), row("1100", 0, 40)})).result,
      VoucherPosting::Result::Saved);
  ASSERT_EQ(post(handVoucher("R2", {row("4000", 5, 0), row("1000", 0, 5)})).result,
            VoucherPosting::Result::Saved);
  const std::string before = journalBytes();
  // Adding a key that exists answers AlreadyExists and leaves the bytes unchanged.
  EXPECT_EQ(post(handVoucher("R1", {row("4000", 1, 0), row("1000", 0, 1)})).result,
            VoucherPosting::Result::AlreadyExists);
  EXPECT_EQ(journalBytes(), before);

  // The loaded voucher with its third row emptied: one line fewer, in its place.
  ASSERT_EQ(post(handVoucher("R1", {row("4000", 100, 0), row("1000", 0, 100), row("1100", 0, 0)}),
                 PostingMode::Change)
                .result,
            VoucherPosting::Result::Saved);
  // R1's three lines are replaced by two, the zero row not being written, and R1 stays before R2:
  // 2 plus 2 lines.
  const auto lines = journal();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].entryNumber, "R1");
  EXPECT_EQ(lines[1].entryNumber, "R1");
  EXPECT_EQ(lines[1].credit, 100);
  EXPECT_EQ(lines[2].entryNumber, "R2");
}

TEST_F(VoucherPostingTest, ATypedEntryNumberIsCutToTheKeyWidthBeforeTheDuplicateCheck) {
  const std::string longEntry(25, 'X');
  ASSERT_EQ(post(handVoucher(longEntry, {row("4000", 1, 0), row("1000", 0, 1)})).result,
            VoucherPosting::Result::Saved);
  // Only the first 20 characters of the typed number are written.
  EXPECT_EQ(journal()[0].entryNumber, std::string(20, 'X'));
  // Another typed number that differs only after the 20th character names the same key.
  EXPECT_EQ(
      post(handVoucher(std::string(20, 'X') + "YYYYY", {row("4000", 1, 0), row("1000", 0, 1)}))
          .result,
      VoucherPosting::Result::AlreadyExists);
}

TEST_F(VoucherPostingTest, ARunOfMoreThanEightLinesCanBeNeitherChangedNorDeleted) {
  std::vector<JournalLineRecord> run;
  // Ten alternating one-unit debit and credit lines share one key, more than eight.
  for (int i = 0; i < 10; ++i) {
    JournalLineRecord line;
    line.date = "20240315";
    line.entryNumber = "IMPORT";
    line.debit = i % 2 == 0 ? 1 : 0;
    line.credit = i % 2 == 0 ? 0 : 1;
    run.push_back(line);
  }
  // Written straight to the file, since insertVoucherLines refuses more than eight lines at once.
  testing::writeRecords(journalPath(), run);
  const std::string before = journalBytes();
  // The draft has only two rows; the change is refused because the stored run is too long, and the
  // file stays as it was.
  EXPECT_EQ(post(handVoucher("IMPORT", {row("4000", 1, 0), row("1000", 0, 1)}), PostingMode::Change)
                .result,
            VoucherPosting::Result::Overlong);
  EXPECT_EQ(deleteVoucher(store_, {"20240315", "IMPORT"}, kOpenFrom, links_).result,
            VoucherDeletion::Result::Overlong);
  EXPECT_EQ(journalBytes(), before);
}

TEST_F(VoucherPostingTest, DeletionRefusesWhatTheFormMayNotRemove) {
  ASSERT_EQ(post(handVoucher("R1", {row("4000", 1, 0), row("1000", 0, 1)})).result,
            VoucherPosting::Result::Saved);
  const std::string before = journalBytes();
  struct Case {
    const char* name;
    VoucherKey key;
    VoucherDeletion::Result result;
  };
  // Both "! SYSTEM" and "{SYSTEM}" count as system keys; "20231231" lies before kOpenFrom.
  const Case cases[] = {
      {"system", {"20240315", "! SYSTEM"}, VoucherDeletion::Result::SystemVoucher},
      {"reserved system", {"20240315", "{SYSTEM}"}, VoucherDeletion::Result::SystemVoucher},
      {"closed period", {"20231231", "R1"}, VoucherDeletion::Result::ClosedPeriod},
      {"absent", {"20240315", "R9"}, VoucherDeletion::Result::NotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(deleteVoucher(store_, c.key, kOpenFrom, links_).result, c.result);
    EXPECT_EQ(journalBytes(), before);
  }
  EXPECT_EQ(deleteVoucher(store_, {"20240315", "R1"}, kOpenFrom, links_).result,
            VoucherDeletion::Result::Deleted);
  EXPECT_TRUE(journal().empty());
  // Once the last voucher is gone the file is empty, so a second deletion reports EmptyJournal
  // rather than NotFound.
  EXPECT_EQ(deleteVoucher(store_, {"20240315", "R1"}, kOpenFrom, links_).result,
            VoucherDeletion::Result::EmptyJournal);
}

TEST_F(VoucherPostingTest, RemovalUndoesEveryLinkThePostingMadeByTheSameKeys) {
  struct Case {
    const char* name;
    VoucherDraft draft;
    std::vector<std::string> posted;
    std::vector<std::string> removed;
  };
  // A bank payment of customer 1000 settling two invoices: rows 1 and 2 locked.
  VoucherDraft payment = handVoucher(
      "CUS1000/7", {row("1100", 150, 0, "payment"), row("1300", 0, 100, "20240301/INV1"),
                    row("1300", 0, 50, "20240302/INV2")});
  // The entry "CUS1000/7" yields the payment key CUS 1000 7, dated with the booking date; each
  // settling row's description gives the invoice's booking date and number.
  payment.partnerNumber = 1000;
  payment.partnerType = "CUS";
  payment.sourceReference = "20240315/CUS1000/7";
  for (DraftRow& r : payment.rows) r.locked = true;
  const VoucherDraft invoice = salesInvoiceDraft();
  // The removal uses the same keys and amounts as the posting, in the same order: unmark before
  // lowering, as mark came before raising.
  const Case cases[] = {
      {"payment",
       payment,
       {"mark payment 20240315 CUS 1000 7", "raise 20240301 CUS 1000 INV1 100.000000",
        "raise 20240302 CUS 1000 INV2 50.000000"},
       {"unmark payment 20240315 CUS 1000 7", "lower 20240301 CUS 1000 INV1 100.000000",
        "lower 20240302 CUS 1000 INV2 50.000000"}},
      {"invoice",
       invoice,
       {"mark invoice 20240315 CUS 1000 INV3"},
       {"unmark invoice 20240315 CUS 1000 INV3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared between steps so each list holds only what one operation asked.
    links_.calls.clear();
    ASSERT_EQ(post(c.draft).result, VoucherPosting::Result::Saved);
    EXPECT_EQ(links_.calls, c.posted);
    links_.calls.clear();
    // The booking date as text plus the entry number, e.g. "20240315" and "CUS1000/7".
    const VoucherKey key(DateToText(c.draft.bookingDate), c.draft.entryNumber);
    // Each case deletes its voucher, so the next case starts with an empty journal.
    ASSERT_EQ(deleteVoucher(store_, key, kOpenFrom, links_).result,
              VoucherDeletion::Result::Deleted);
    EXPECT_EQ(links_.calls, c.removed);
  }
}

TEST_F(VoucherPostingTest, AChangedVoucherKeepsTheLinksItWasLoadedWithWhateverRowsAreLocked) {
  // Proposed from an other receipt (rows 1 and 2 locked), and from a sales invoice (row 1).
  VoucherDraft receipt =
      handVoucher("REC0/4", {row("1100", 30, 0, ""), row("", 0, 30, "0"), row("", 0, 0)});
  receipt.rows[1].accountNumber = "8000";
  receipt.partnerNumber = 0;
  receipt.partnerType = "REC";
  receipt.sourceReference = "20240315/REC0/4";
  receipt.rows[0].locked = receipt.rows[1].locked = true;
  const VoucherDraft invoice = salesInvoiceDraft();
  struct Case {
    const char* name;
    VoucherDraft proposed;
    std::vector<std::string> relinked;
  };
  const Case cases[] = {
      {"an other receipt",
       receipt,
       {"unmark payment 20240315 REC 0 4", "mark payment 20240315 REC 0 4"}},
      {"a sales invoice",
       invoice,
       {"unmark invoice 20240315 CUS 1000 INV3", "mark invoice 20240315 CUS 1000 INV3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(post(c.proposed).result, VoucherPosting::Result::Saved);
    // Holds only this voucher's lines, since the previous case deleted its own.
    const std::vector<JournalLineRecord> posted = journal();
    // Read back as the form loads it: the locks are the form's, and the partner row of a
    // receipt stays open; the account of row 2 changes, and a row is added.
    LoadedVoucher loaded{VoucherKey("20240315", c.proposed.entryNumber), 0, posted.size(), posted};
    // The change keeps the proposed rows, unlocks all but row 1, changes row 2's account and
    // appends a balanced pair of new rows.
    VoucherDraft changed = handVoucher(c.proposed.entryNumber, c.proposed.rows);
    for (DraftRow& r : changed.rows) r.locked = false;
    changed.rows[0].locked = true;
    changed.rows[1].accountNumber = "8100";
    changed.rows.push_back(row("4000", 1, 0));
    changed.rows.push_back(row("1000", 0, 1));
    // Copies the loaded lines' link fields onto the change, so written lines up to posted.size()
    // keep them while the appended lines get none.
    keepLinksOf(loaded, changed);
    links_.calls.clear();
    ASSERT_EQ(post(changed, PostingMode::Change).result, VoucherPosting::Result::Saved);
    // The change undoes the old link and makes it again with the same key, whichever rows are now
    // locked.
    EXPECT_EQ(links_.calls, c.relinked);
    const std::vector<JournalLineRecord> lines = journal();
    ASSERT_EQ(lines.size(), posted.size() + 2);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE(i);
      // A default LineLinks is what an appended row must show.
      const LineLinks expected = i < posted.size() ? LineLinks::of(posted[i]) : LineLinks{};
      const LineLinks written = LineLinks::of(lines[i]);
      EXPECT_EQ(written.invoiceAttached, expected.invoiceAttached);
      EXPECT_EQ(written.partnerNumber, expected.partnerNumber);
      EXPECT_EQ(written.partnerType, expected.partnerType);
      EXPECT_EQ(written.invoiceNumber, expected.invoiceNumber);
    }
    // Only the first five characters are compared because the account is stored blank-padded.
    EXPECT_EQ(lines[1].accountNumber.substr(0, 5), "8100 ");
    links_.calls.clear();
    ASSERT_EQ(deleteVoucher(store_, loaded.key, kOpenFrom, links_).result,
              VoucherDeletion::Result::Deleted);
  }
}

TEST_F(VoucherPostingTest, AChangeWhoseLinksFailLeavesTheJournalAsItWas) {
  VoucherDraft payment = handVoucher(
      "CUS1000/7", {row("1100", 100, 0, "payment"), row("1300", 0, 100, "20240301/INV1")});
  payment.partnerNumber = 1000;
  payment.partnerType = "CUS";
  for (DraftRow& r : payment.rows) r.locked = true;
  ASSERT_EQ(post(payment).result, VoucherPosting::Result::Saved);
  // Z sorts after CUS1000/7 on the same date, so the byte check below also covers a following
  // voucher.
  ASSERT_EQ(post(handVoucher("Z", {row("4000", 1, 0), row("1000", 0, 1)})).result,
            VoucherPosting::Result::Saved);
  const std::string before = journalBytes();
  links_.calls.clear();
  // From here the posting side throws on its first call, after the removal's undo calls.
  links_.fail = true;
  // The expected undo below lowers by the stored 100, not the new 90.
  payment.rows[0].debit = 90;
  payment.rows[1].credit = 90;
  EXPECT_THROW(post(payment, PostingMode::Change), std::runtime_error);
  // The files opened for the change are closed again after the exception.
  EXPECT_FALSE(store_.isSetOpen());
  const std::vector<std::string> undone = {"unmark payment 20240315 CUS 1000 7",
                                           "lower 20240301 CUS 1000 INV1 100.000000"};
  EXPECT_EQ(links_.calls, undone)
      << "the old lines were removed and the new inserted before the failure";
  EXPECT_EQ(journalBytes(), before) << "the removal and the insert went back together";
}

TEST_F(VoucherPostingTest, ASystemVoucherWritesRowsOneAndTwoEvenWhenZero) {
  VoucherDraft result = handVoucher("! SYSTEM", {row("0800", 0, 0), row("9999", 0, 0)});
  result.partnerNumber = 55;  // the program clears it; a stray number is not written
  // Profit mode saves a system voucher whose rows are both zero, which an ordinary save refuses.
  ASSERT_EQ(post(result, PostingMode::Profit).result, VoucherPosting::Result::Saved);
  const auto lines = journal();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].entryNumber, "! SYSTEM");
  EXPECT_EQ(lines[0].partnerNumber, -1);
  EXPECT_EQ(lines[1].partnerNumber, 0);
}

TEST_F(VoucherPostingTest, AFreezeMadeAfterTheFirstOpenDateWasWorkedOutRefusesEveryChange) {
  // The form worked out its first open date (1 January) before another copy froze up to
  // 1 April: every save and deletion dated before that is refused under the locks.
  ASSERT_EQ(post(handVoucher("R1", {row("4000", 1, 0), row("1000", 0, 1)})).result,
            VoucherPosting::Result::Saved);
  // Written directly to the freeze file, while the kOpenFrom passed to posting stays 1 January.
  FreezeRecord frozen;
  frozen.fromDate = "20240101";
  frozen.toDate = "20240401";
  frozen.periodLabel = "2024-01/04";
  testing::writeRecords(store_.administrationDirectory + "freeze.vlt",
                        std::vector<FreezeRecord>{frozen});
  const std::string before = journalBytes();
  struct Case {
    const char* name;
    PostingMode mode;
    Date date;
  };
  const Case refused[] = {
      {"a new voucher in the frozen quarter", PostingMode::Add, kDay},
      {"a change of a voucher in the frozen quarter", PostingMode::Change, kDay},
      {"its last day", PostingMode::Add, Date{year{2024}, month{3}, day{31}}},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    const VoucherPosting posted =
        post(handVoucher("R1", {row("4000", 2, 0), row("1000", 0, 2)}, c.date), c.mode);
    EXPECT_EQ(posted.result, VoucherPosting::Result::Refused);
    // The frozen period is the only fault; the draft passes every other check.
    EXPECT_EQ(posted.faults, std::vector<PostingFault>{PostingFault::InFrozenPeriod});
    EXPECT_EQ(journalBytes(), before);
  }
  // A deletion dated 15 March reports FrozenMeanwhile, distinct from ClosedPeriod for dates before
  // kOpenFrom.
  EXPECT_EQ(deleteVoucher(store_, {"20240315", "R1"}, kOpenFrom, links_).result,
            VoucherDeletion::Result::FrozenMeanwhile);
  EXPECT_EQ(journalBytes(), before);
  // The day after the frozen period is open.
  EXPECT_EQ(post(handVoucher("R2", {row("4000", 1, 0), row("1000", 0, 1)},
                             Date{year{2024}, month{4}, day{1}}))
                .result,
            VoucherPosting::Result::Saved);
}

TEST_F(VoucherPostingTest, AnOpenFailureWritesNothing) {
  // This directory is never created, so opening the journal fails.
  store_.administrationDirectory = dir_ / "data/GONE/";
  const auto posted = post(handVoucher("R1", {row("4000", 1, 0), row("1000", 0, 1)}));
  EXPECT_EQ(posted.result, VoucherPosting::Result::NotOpened);
  EXPECT_FALSE(posted.opened);
  // The failure text carries "IO errorcode", and the posting creates neither the directory nor the
  // file.
  EXPECT_NE(posted.message.find("IO errorcode"), std::string::npos) << posted.message;
  EXPECT_FALSE(std::filesystem::exists(dir_ / "data/GONE"));
}

}  // namespace
}  // namespace tallymoor
