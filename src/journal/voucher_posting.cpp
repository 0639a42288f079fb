/*
 * Turns the form's draft into journal lines and writes or removes them inside the posting file
 * set, keeping invoices and payments in step through JournalLinks. postVoucher runs the posting
 * checks and builds the lines with voucherLines, where amounts are netted and link fields are
 * taken from kept links or derived from the row locks. It then opens the set, checks the freeze
 * file, replaces or inserts the voucher and applies the new links. deleteVoucher runs its key
 * checks before opening the set and the freeze and search checks after. keepLinksOf must run on
 * the loaded voucher before a change, so that its lines are written again with their link fields.
 */
#include "journal/voucher_posting.h"

#include <charconv>

#include "journal/blank_padded_text.h"
#include "journal/first_open_date.h"
#include "journal/voucher_navigation.h"
#include "journal/voucher_search.h"
#include "journal/voucher_writes.h"

namespace tallymoor {
namespace {

// A row's amount as it is written: debit and credit netted to one side in money units, as
// the checks judged it, so that a row the checks counted is written and one they did not is
// left out.
struct NetAmount {
  double debit = 0;
  double credit = 0;
  bool zero() const { return debit == 0 && credit == 0; }
};

NetAmount netAmount(const DraftRow& row) {
  // Uses the checks' own netting so that writing and checking agree: debit 10 with credit 3
  // becomes debit 7 and credit 0, and debit 5 with credit 5 becomes zero, so the row is skipped.
  const Money net = tallymoor::netAmount({row.accountNumber, row.debit, row.credit});
  const double amount = net.abs().toDouble();
  if (net > Money()) return {amount, 0};
  if (net < Money()) return {0, amount};
  return {};
}

// The text before the first "/" of `text` as a partner number; -1 when there is none.
std::int32_t numberBeforeSlash(std::string_view text) {
  // With no slash, find gives npos and substr keeps the whole text.
  const std::string_view digits = text.substr(0, text.find('/'));
  std::int32_t number = -1;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // Empty text, an unparsed tail or an out-of-range value all give -1: "123/A" gives 123, while
  // "12a/x" and "/x" give -1.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return -1;
  return number;
}

// The text after the `nth` "/" of `text` (1 or 2); empty when it has fewer.
std::string afterSlash(std::string_view text, int nth) {
  std::size_t at = std::string_view::npos;
  for (int i = 0; i < nth; ++i) {
    // Each search starts just past the previous slash: for "A/B/C", nth 1 gives "B/C" and nth 2
    // gives "C".
    at = text.find('/', at == std::string_view::npos ? 0 : at + 1);
    if (at == std::string_view::npos) return {};
  }
  return std::string(text.substr(at + 1));
}

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // Only spaces are trimmed; a non-space exists here, so `last` is found.
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

bool isLocked(const VoucherDraft& draft, std::size_t row) {
  return row < draft.rows.size() && draft.rows[row].locked;
}

// The link fields of row `r` (0-based): as loaded for a change of a voucher from the journal,
// else as the locks of rows 1 and 2 say what the voucher was proposed from.
void fillLinkFields(const VoucherDraft& draft, std::size_t r, JournalLineRecord& line) {
  // Kept links win over locks: row r takes the fields of loaded line r, and rows beyond them only
  // get partner number 0.
  if (draft.keptLinks) {
    if (r < draft.keptLinks->size())
      (*draft.keptLinks)[r].writeTo(line);
    else
      line.partnerNumber = 0;
    return;
  }
  // An absent partner becomes -1, the stored value for none.
  const std::int32_t partner = draft.partnerNumber.value_or(-1);
  const DraftRow& row = draft.rows[r];
  if (r == 0) {
    line.partnerType = draft.partnerType;
    if (!row.locked) {
      line.partnerNumber = partner;
    } else if (!isLocked(draft, 1)) {
      // An invoice voucher.
      line.invoiceAttached = true;
      // First row locked and the next open marks an invoice voucher: the partner is read from the
      // row text before its first slash, and the invoice number from the source reference after
      // its second slash.
      line.partnerNumber = numberBeforeSlash(row.description);
      line.invoiceNumber = afterSlash(draft.sourceReference, 2);
    } else {
      // A payment voucher.
      line.invoiceAttached = true;
      // Both first rows locked marks a payment voucher, which uses the draft's partner.
      line.partnerNumber = partner;
    }
    return;
  }
  if (!row.locked) {
    line.partnerNumber = 0;
    return;
  }
  line.invoiceAttached = true;
  line.partnerNumber = partner;
  const bool otherKind = draft.partnerType == "REC" || draft.partnerType == "PAY";
  // Index 1 of a REC or PAY voucher keeps that type; every other locked row is CUS for a customer
  // voucher and VEN otherwise, so a PAY voucher's locked row at index 2 gets VEN.
  line.partnerType = r == 1 && otherKind          ? draft.partnerType
                     : draft.partnerType == "CUS" ? "CUS"
                                                  : "VEN";
  // The invoice number is the row text after its first slash, with surrounding spaces removed.
  line.invoiceNumber = trimmed(afterSlash(row.description, 1));
}

PostingVoucher postingVoucherOf(const VoucherDraft& draft) {
  // The check input comes from the same draft fields the lines are built from.
  PostingVoucher voucher{draft.bookingDate, draft.entryNumber, draft.proposed, {}};
  for (const DraftRow& row : draft.rows)
    voucher.rows.push_back({row.accountNumber, row.debit, row.credit});
  return voucher;
}

// What the posted lines did to invoices and payments: the counterpart of the undo that
// removal runs, by the same keys.
void applyLinks(const VoucherDraft& draft, const std::vector<JournalLineRecord>& lines,
                JournalLinks& links) {
  if (lines.empty()) return;
  const JournalLineRecord& first = lines.front();
  // A first line that is attached but has no invoice number is a payment line; nothing is marked
  // when no payment matches its date and entry number.
  if (first.invoiceAttached && first.invoiceNumber.empty())
    if (const std::optional<PaymentKey> payment =
            paymentOfEntryNumber(first.date, first.entryNumber))
      links.markPayment(*payment);
  // After netting, only one of debit and credit is nonzero, so their sum is the line's amount paid
  // on that invoice.
  for (std::size_t i = 1; i < lines.size(); ++i)
    if (lines[i].invoiceAttached && !lines[i].invoiceNumber.empty())
      links.raisePaidAmount(settledInvoice(lines[i]), lines[i].debit + lines[i].credit);
  // The source invoice is marked only when the draft refers to an invoice and the first line has a
  // partner and an invoice number.
  if (draft.refersToInvoice && first.partnerNumber != -1 && !first.invoiceNumber.empty())
    links.markInvoice(sourceInvoice(first));
}

}  // namespace

LineLinks LineLinks::of(const JournalLineRecord& line) {
  return {line.invoiceAttached, line.partnerNumber, line.partnerType, line.invoiceNumber};
}

void LineLinks::writeTo(JournalLineRecord& line) const {
  line.invoiceAttached = invoiceAttached;
  line.partnerNumber = partnerNumber;
  line.partnerType = partnerType;
  line.invoiceNumber = invoiceNumber;
}

void keepLinksOf(const LoadedVoucher& loaded, VoucherDraft& draft) {
  // Relies on `loaded` holding at least one line, as loadVoucherAt always gives.
  const JournalLineRecord& first = loaded.lines.front();
  draft.partnerNumber.reset();
  draft.sourceReference.clear();
  // -1 means no partner, in which case partner and reference stay cleared; otherwise the reference
  // is rebuilt as the voucher's date, "/" and entry number.
  if (first.partnerNumber != -1) {
    draft.partnerNumber = first.partnerNumber;
    draft.sourceReference = loaded.key.date() + "/" + loaded.key.entryNumber();
  }
  draft.partnerType = first.partnerType;
  draft.refersToInvoice = !first.invoiceNumber.empty();
  std::vector<LineLinks> links;
  links.reserve(loaded.lines.size());
  // At most 8 sets of links are kept, since `loaded` holds only the first 8 lines of an overlong
  // run.
  for (const JournalLineRecord& line : loaded.lines) links.push_back(LineLinks::of(line));
  draft.keptLinks = std::move(links);
}

std::vector<JournalLineRecord> voucherLines(const VoucherDraft& draft, PostingMode mode) {
  std::vector<JournalLineRecord> lines;
  const bool profit = mode == PostingMode::Profit;
  // Rows past the eighth are never written.
  for (std::size_t r = 0; r < draft.rows.size() && r < kMaxVoucherLines; ++r) {
    const DraftRow& row = draft.rows[r];
    const NetAmount amount = netAmount(row);
    // Rows netting to zero are skipped, except the first two in profit mode.
    if (amount.zero() && !(profit && r < 2)) continue;
    JournalLineRecord line;
    line.date = DateToText(draft.bookingDate);
    // Cut the same way as the key postVoucher searches with, so the written lines carry that key.
    line.entryNumber = entryNumberForKey(draft.entryNumber);
    line.journalName = draft.journalName;
    line.voucherText = draft.description;
    line.documentId = draft.documentId;
    line.lineText = blankPadded(row.description, JournalLineRecord::kLineTextWidth);
    line.accountNumber = blankPadded(row.accountNumber, JournalLineRecord::kAccountNumberWidth);
    line.accountCaption = blankPadded(row.accountCaption, JournalLineRecord::kAccountCaptionWidth);
    line.costCentre = blankPadded(row.costCentre, JournalLineRecord::kCostCentreWidth);
    line.debit = amount.debit;
    line.credit = amount.credit;
    // Profit lines get no document links: -1 (no partner) on the first line and 0 on the others.
    if (profit)
      line.partnerNumber = r == 0 ? -1 : 0;
    else
      fillLinkFields(draft, r, line);
    lines.push_back(std::move(line));
  }
  return lines;
}

VoucherPosting postVoucher(RecordStore& store, const VoucherDraft& draft, PostingMode mode,
                           Date firstOpenDate, const PostingStamp& stamp, JournalLinks& links) {
  VoucherPosting result;
  result.key = VoucherKey(DateToText(draft.bookingDate), entryNumberForKey(draft.entryNumber));
  // The guards of the save button, again: the action may be run whatever the button shows.
  result.faults =
      postingFaults(postingVoucherOf(draft), firstOpenDate, mode == PostingMode::Profit);
  if (!result.faults.empty()) {
    result.result = VoucherPosting::Result::Refused;
    return result;
  }
  // Lines are built and stamped before any file of the set is opened.
  std::vector<JournalLineRecord> lines = voucherLines(draft, mode);
  for (JournalLineRecord& line : lines) {
    line.userId = stamp.userId;
    line.timestamp = stamp.timestamp;
  }

  FileSet set(store, kPostingFileSet);
  if (!set.ok()) {
    result.opened = false;
    result.message = store.openFailureMessage();
    return result;
  }
  // Decided under the set's locks: another copy may have frozen a period since the first
  // open date was worked out, or posted since the form looked.
  if (mode != PostingMode::Profit && draft.bookingDate < frozenUntil(store.file(FileCode::FRZ))) {
    result.faults.push_back(PostingFault::InFrozenPeriod);
    result.result = VoucherPosting::Result::Refused;
    return result;
  }
  RecordFile& journal = store.file(FileCode::JVO);
  const VoucherRun existing = findVoucher(journal, result.key);
  // Add and profit postings refuse a key that already exists; a change whose voucher is gone
  // simply inserts.
  if (mode != PostingMode::Change && existing.found()) {
    result.result = VoucherPosting::Result::AlreadyExists;
    return result;
  }
  // Only a change reaches this with a found run; replacing more than 8 lines from at most 8 rows
  // would drop lines.
  if (existing.count > kMaxVoucherLines) {
    result.result = VoucherPosting::Result::Overlong;
    return result;
  }
  // Removal undoes the old lines' links through the same `links` before applyLinks records the new
  // ones.
  if (existing.found()) removeVoucher(journal, result.key, links);
  // With no lines to write nothing is inserted, and applyLinks returns at once.
  if (!lines.empty()) insertVoucherLines(journal, lines);
  applyLinks(draft, lines, links);
  result.result = VoucherPosting::Result::Saved;
  return result;
}

VoucherDeletion deleteVoucher(RecordStore& store, const VoucherKey& key, Date firstOpenDate,
                              JournalLinks& links) {
  VoucherDeletion result;
  // The key checks come before the set is opened, so a refused deletion opens no file.
  if (key.isSystemKey()) {
    result.result = VoucherDeletion::Result::SystemVoucher;
    return result;
  }
  // Compared as text, in the form the key stores its date in.
  if (key.date() < DateToText(firstOpenDate)) {
    result.result = VoucherDeletion::Result::ClosedPeriod;
    return result;
  }
  FileSet set(store, kPostingFileSet);
  if (!set.ok()) {
    result.opened = false;
    result.message = store.openFailureMessage();
    return result;
  }
  // Checked under the set's locks, since the freeze file may have changed after firstOpenDate was
  // worked out.
  if (inFrozenPeriod(store.file(FileCode::FRZ), key.date())) {
    result.result = VoucherDeletion::Result::FrozenMeanwhile;
    return result;
  }
  RecordFile& journal = store.file(FileCode::JVO);
  if (journal.size() == 0) {
    result.result = VoucherDeletion::Result::EmptyJournal;
    return result;
  }
  const VoucherRun run = findVoucher(journal, key);
  if (!run.found()) {
    result.result = VoucherDeletion::Result::NotFound;
    return result;
  }
  // More than 8 lines in one run would mean removing lines the form never showed.
  if (run.count > kMaxVoucherLines) {
    result.result = VoucherDeletion::Result::Overlong;
    return result;
  }
  // Removes the lines and undoes their links through `links`.
  removeVoucher(journal, key, links);
  result.result = VoucherDeletion::Result::Deleted;
  return result;
}

}  // namespace tallymoor
