/*
 * Walks the journal once in record order and groups each run of consecutive lines that share a
 * date and entry number into one open voucher. Each line adds its debit and credit to the
 * voucher's totals in whole money units. Each line's account number is looked up in a set read
 * from the GL account file. Its link fields are followed to the invoices and payments of the
 * DocumentIndex, where the scan counts vouchers and adds settled amounts. When the key changes,
 * the previous voucher is judged on line count and balance, so scanJournal must call finish after
 * the last record. Every finding goes to the shared FaultList, named by the current voucher in
 * where_.
 */
#include "integrity/journal_scan.h"

#include <cmath>
#include <optional>

#include "documents/document_links.h"
#include "journal/blank_padded_text.h"
#include "journal/journal_line_fields.h"
#include "journal/voucher_key.h"
#include "journal/voucher_navigation.h"
#include "journal/voucher_writes.h"
#include "record-store/conversions.h"
#include "record-store/file_registry.h"
#include "records/byte_codec.h"
#include "records/journal_line_record.h"

namespace tallymoor {
namespace {

// Where the link fields lie in a journal line record.
constexpr std::size_t kInvoiceAttached = 293;
// checkLinks only tests whether the text at this offset is empty; the full value is read through
// JournalLineRecord::decode.
constexpr std::size_t kInvoiceNumber = 304;
constexpr std::size_t kInvoiceNumberWidth = 15;

// `record` is the zero-based index in the file, so the fault counts from 1: index 0 is named
// "record 1".
std::string journalWhere(std::size_t record) {
  return std::string(fileEntry(FileCode::JVO).fileName) + " record " + std::to_string(record + 1);
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The voucher being read: its key, where it starts and its totals so far.
struct OpenVoucher {
  std::string date;
  std::string entryNumber;
  std::size_t lines = 0;
  Money debit;
  Money credit;
  // An amount that cannot be counted: its balance is not judged.
  bool uncountable = false;
};

class Scan {
 public:
  Scan(const AccountNumbers* accounts, DocumentIndex& documents, FaultList& faults)
      : accounts_(accounts), documents_(documents), faults_(faults) {}

  // A line whose key differs from the open voucher's key, or that arrives while no voucher is
  // open, closes the previous voucher and opens a new one. Only then is the line counted and
  // checked as a row of that voucher.
  void line(std::size_t record, std::span<const std::uint8_t> bytes) {
    const std::string_view date =
        textView(bytes, journal_line_field::kDate, JournalLineRecord::kDateWidth);
    const std::string_view entry =
        textView(bytes, journal_line_field::kEntryNumber, JournalLineRecord::kEntryNumberWidth);
    if (!voucher_ || date != voucher_->date || entry != voucher_->entryNumber) {
      // The order check must come before finish, because finish resets voucher_ and checkOrder
      // reads the previous key from it.
      if (voucher_) checkOrder(record, date, entry);
      finish();
      voucher_ = OpenVoucher{std::string(date), std::string(entry), 0, {}, {}, false};
      // where_ is replaced only after finish, so the faults finish raises still name the voucher
      // being closed.
      where_ = voucherWhere(date, entry);
    }
    // Post-increment: the first line of a voucher is row 0, and `lines` ends as the voucher's line
    // count.
    const std::size_t row = voucher_->lines++;
    const ByteReader reader(bytes);
    const double debit = reader.f64(journal_line_field::kDebit);
    const double credit = reader.f64(journal_line_field::kCredit);
    // Both sides are counted in separate statements, so a bad debit does not stop the credit from
    // being added or checked.
    const bool debitCounted = count(row, debit, voucher_->debit, "debit");
    const bool creditCounted = count(row, credit, voucher_->credit, "credit");
    const bool counted = debitCounted && creditCounted;
    // An amount is only claimed when both sides counted and one is nonzero, so a line whose amount
    // already raised a bad-amount fault gets no extra no-account fault.
    checkAccount(row, bytes,
                 counted && (!Money::of(debit).isZero() || !Money::of(credit).isZero()));
    // Links are checked whether or not the amounts could be counted.
    checkLinks(row, bytes);
  }

  // Judges the last voucher.
  void finish() {
    // With no open voucher nothing is judged, so an empty journal adds no fault here.
    if (!voucher_) return;
    const OpenVoucher& v = *voucher_;
    if (v.lines > kMaxVoucherLines)
      faults_.add(fault_kind::kTooManyLines, where_,
                  "The voucher has " + std::to_string(v.lines) +
                      " lines; a voucher holds at most " + std::to_string(kMaxVoucherLines) + ".");
    // The balance is only judged when every amount of the voucher was counted; e.g. debits 100.00
    // and credits 99.99 report off balance by 0.01.
    if (!v.uncountable && v.debit != v.credit)
      faults_.add(fault_kind::kUnbalanced, where_,
                  "The voucher's debits total " + FormatMoneyExact(v.debit) + " and its credits " +
                      FormatMoneyExact(v.credit) + ": it is off balance by " +
                      FormatMoneyExact(v.debit - v.credit) + ".");
    // Resetting makes a second call to finish do nothing.
    voucher_.reset();
  }

 private:
  // Only a key strictly below the previous one is a fault, and it is named by the journal record
  // rather than by the voucher.
  void checkOrder(std::size_t record, std::string_view date, std::string_view entry) {
    const VoucherKey previous(voucher_->date, voucher_->entryNumber);
    const VoucherKey key(date, entry);
    if (key < previous)
      faults_.add(fault_kind::kOutOfOrder, journalWhere(record),
                  "The line's date and entry number " + quoted(key.date()) + " " +
                      quoted(key.entryNumber()) + " sort before those of the line above it (" +
                      quoted(previous.date()) + " " + quoted(previous.entryNumber()) +
                      "): the journal is not in key order.");
  }

  // Adds `amount` to `total`; false, with a fault, when it cannot be counted.
  bool count(std::size_t row, double amount, Money& total, const char* side) {
    // The amount must be storable and the addition must not overflow the 64-bit units (checked
    // with the GCC/Clang builtin). On failure `total` is left as it was.
    std::int64_t sum = 0;
    if (Money::storable(amount) &&
        !__builtin_add_overflow(total.units(), Money::of(amount).units(), &sum)) {
      total = Money::fromUnits(sum);
      return true;
    }
    // Only the first uncountable amount of a voucher raises a fault; the flag then stays set until
    // the voucher closes, which also turns off its balance check.
    if (!voucher_->uncountable)
      faults_.add(fault_kind::kBadAmount, where_,
                  "Line " + std::to_string(row + 1) + " has a " + side +
                      " amount that is no amount the books can hold.");
    voucher_->uncountable = true;
    return false;
  }

  void checkAccount(std::size_t row, std::span<const std::uint8_t> bytes, bool hasAmount) {
    // A null set means the GL account file could not be read, and no account is judged.
    if (!accounts_) return;
    const std::string_view number = withoutTrailingBlanks(textView(
        bytes, journal_line_field::kAccountNumber, JournalLineRecord::kAccountNumberWidth));
    if (number.empty()) {
      // A line without account and without amount books nothing.
      if (hasAmount)
        faults_.add(fault_kind::kNoAccount, where_,
                    "Line " + std::to_string(row + 1) + " has an amount but no account number.");
      return;
    }
    // The set's transparent comparator lets the trimmed string_view be looked up without building
    // a string.
    if (!accounts_->contains(number))
      faults_.add(fault_kind::kUnknownAccount, where_,
                  "Line " + std::to_string(row + 1) + " uses account " + quoted(number) +
                      ", which is not in the GL account file.");
  }

  // The links as posting makes them and removal undoes them (see voucher_writes.h): the first
  // line names the invoice or payment the voucher was proposed from, a later linked line
  // with an invoice number settles that invoice.
  void checkLinks(std::size_t row, std::span<const std::uint8_t> bytes) {
    // A zero byte here means the line carries no link, and nothing more is read.
    if (ByteReader(bytes).u8(kInvoiceAttached) == 0) return;
    const bool invoiceNumber = !textView(bytes, kInvoiceNumber, kInvoiceNumberWidth).empty();
    // A later row without an invoice number links nothing, so it is skipped before the full record
    // is decoded.
    if (row > 0 && !invoiceNumber) return;
    const JournalLineRecord line = JournalLineRecord::decode(Bytes(bytes.begin(), bytes.end()));
    // A row after the first with an invoice number settles that invoice. The first row with an
    // invoice number and a partner number other than -1 names the invoice the voucher was proposed
    // from. The first row without an invoice number names the payment found by the line's date and
    // entry number, if any. A first row with an invoice number and partner -1 links nothing.
    if (row > 0)
      settles(row, line);
    else if (invoiceNumber && line.partnerNumber != -1)
      proposedFromInvoice(sourceInvoice(line));
    else if (!invoiceNumber)
      if (const std::optional<PaymentKey> payment =
              paymentOfEntryNumber(line.date, line.entryNumber))
        proposedFromPayment(*payment);
  }

  // Skipped entirely when the index could not read the invoices. An invoice missing from the index
  // gets one fault and no count.
  void proposedFromInvoice(const InvoiceKey& key) {
    if (!documents_.invoicesKnown()) return;
    InvoiceState* invoice = documents_.invoice(key);
    const std::string name = describeInvoice(key);
    if (!invoice) {
      faults_.add(
          fault_kind::kBrokenLink, where_,
          "The voucher was proposed from the " + name + ", which is not in the invoice file.");
      return;
    }
    if (!invoice->flagged)
      faults_.add(fault_kind::kBrokenLink, where_,
                  "The voucher was proposed from the " + name +
                      ", which is not marked as having its voucher.");
    // The count goes on rising, but the fault fires only as it reaches 2, so a third voucher for
    // the same invoice adds no further fault.
    if (++invoice->vouchers == 2)
      faults_.add(fault_kind::kBrokenLink, where_,
                  "The " + name + " has another voucher in the journal before this one.");
  }

  // Mirrors proposedFromInvoice for payments: skipped when payments are unknown, one fault for a
  // missing payment, a fault for a missing flag, and one for the second voucher.
  void proposedFromPayment(const PaymentKey& key) {
    if (!documents_.paymentsKnown()) return;
    PaymentState* payment = documents_.payment(key);
    const std::string name = describePayment(key);
    if (!payment) {
      faults_.add(
          fault_kind::kBrokenLink, where_,
          "The voucher was proposed from the " + name + ", which is not in the payment file.");
      return;
    }
    if (!payment->flagged)
      faults_.add(fault_kind::kBrokenLink, where_,
                  "The voucher was proposed from the " + name +
                      ", which is not marked as having its voucher.");
    if (++payment->vouchers == 2)
      faults_.add(fault_kind::kBrokenLink, where_,
                  "The " + name + " has another voucher in the journal before this one.");
  }

  // Both sides are added to the invoice's settled amount; e.g. a line with debit 0 and credit
  // 250.00 adds 250.00.
  void settles(std::size_t row, const JournalLineRecord& line) {
    if (!documents_.invoicesKnown()) return;
    const InvoiceKey key = settledInvoice(line);
    InvoiceState* invoice = documents_.invoice(key);
    if (!invoice) {
      faults_.add(fault_kind::kBrokenLink, where_,
                  "Line " + std::to_string(row + 1) + " settles the " + describeInvoice(key) +
                      ", which is not in the invoice file.");
      return;
    }
    // An amount that cannot be counted has its own fault; it settles nothing here.
    for (const double amount : {line.debit, line.credit})
      if (Money::storable(amount)) invoice->settled += Money::of(amount);
  }

  // Null when the GL account file could not be read. The index and the fault list are held by
  // reference and must outlive the Scan.
  const AccountNumbers* accounts_;
  DocumentIndex& documents_;
  FaultList& faults_;
  // Empty between vouchers, that is before the first line and after finish.
  std::optional<OpenVoucher> voucher_;
  std::string where_;
};

}  // namespace

// Reads from the first record, whatever the file's position was. Each record's first 15 bytes are
// taken as text with trailing blanks removed, and duplicates collapse into one entry of the set.
AccountNumbers readAccountNumbers(RecordFile& accounts) {
  AccountNumbers numbers;
  accounts.seek(0);
  while (!accounts.eof())
    numbers.emplace(withoutTrailingBlanks(textView(accounts.readInPlace(), 0, 15)));
  return numbers;
}

// The date and entry number are used as stored, padding included, with one blank between them.
std::string voucherWhere(std::string_view date, std::string_view entryNumber) {
  std::string where(date);
  where += ' ';
  where += entryNumber;
  return where;
}

void scanJournal(RecordFile& journal, const AccountNumbers* accounts, DocumentIndex& documents,
                 FaultList& faults) {
  // The records are read in place one after another from record 0. The closing finish judges the
  // last voucher, which no key change would close.
  Scan scan(accounts, documents, faults);
  journal.seek(0);
  for (std::size_t record = 0; record < journal.size(); ++record)
    scan.line(record, journal.readInPlace());
  scan.finish();
}

}  // namespace tallymoor
