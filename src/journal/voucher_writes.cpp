/*
 * Inserts and removes whole vouchers in the key-ordered journal, and derives the invoice and
 * payment keys that a voucher's lines link to. insertVoucherLines checks and encodes every line,
 * finds the place after all equal or smaller keys and writes the lines as one block. removeVoucher
 * locates the run with findVoucher and decodes it. It then undoes payment and paid-amount links
 * through undoLinks, removes the records and finally unmarks the source invoice.
 * paymentOfEntryNumber parses entry numbers with isPartnerType and wholeNumber.
 */
#include "journal/voucher_writes.h"

#include <charconv>
#include <stdexcept>

#include "journal/voucher_navigation.h"
#include "journal/voucher_search.h"

namespace tallymoor {
namespace {

// A whole number of decimal digits that fits a 32-bit integer.
std::optional<std::int32_t> wholeNumber(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  // Only ASCII digits pass, so a sign, a space or a plus is refused before from_chars sees it.
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Digits that overflow, such as 2147483648, give result_out_of_range and so no number.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

bool isPartnerType(std::string_view text) {
  return text == "CUS" || text == "VEN" || text == "REC" || text == "PAY";
}

}  // namespace

InvoiceKey sourceInvoice(const JournalLineRecord& first) {
  // With a slash, the invoice number is everything after the first slash of the entry number, so
  // CUS12/345 gives 345; without one, the line's own invoice number is used.
  const std::size_t slash = first.entryNumber.find('/');
  std::string number =
      slash == std::string::npos ? first.invoiceNumber : first.entryNumber.substr(slash + 1);
  return {first.date, first.partnerType, first.partnerNumber, std::move(number)};
}

InvoiceKey settledInvoice(const JournalLineRecord& line) {
  // A description shorter than the date width gives the whole description as the date.
  return {line.lineText.substr(0, JournalLineRecord::kDateWidth), line.partnerType,
          line.partnerNumber, line.invoiceNumber};
}

namespace {

void undoLinks(const std::vector<JournalLineRecord>& lines, JournalLinks& links) {
  const JournalLineRecord& first = lines.front();
  // A payment voucher has the payment's entry number and no invoice number on its first
  // line; an invoice voucher whose invoice number is all digits has the same entry-number
  // form, but carries its invoice number there.
  const std::optional<PaymentKey> payment =
      first.invoiceNumber.empty() ? paymentOfEntryNumber(first.date, first.entryNumber)
                                  : std::nullopt;
  // The payment is unmarked once, at the first linked line; a voucher with no linked line leaves
  // it marked.
  bool paymentUnmarked = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const JournalLineRecord& line = lines[i];
    if (!line.invoiceAttached) continue;
    if (payment && !paymentUnmarked) {
      links.unmarkPayment(*payment);
      paymentUnmarked = true;
    }
    // The first line is skipped here. Each later linked line with an invoice number lowers that
    // invoice's paid amount by debit plus credit, e.g. by 50 for a line with credit 50 and debit
    // 0.
    if (i > 0 && !line.invoiceNumber.empty())
      links.lowerPaidAmount(settledInvoice(line), line.debit + line.credit);
  }
}

}  // namespace

std::optional<PaymentKey> paymentOfEntryNumber(std::string_view date,
                                               std::string_view entryNumber) {
  // The first three characters must form a partner type, which holds no slash, so the slash found
  // below lies at index 3 or later and the partner digits start right after the type.
  if (entryNumber.size() < 3 || !isPartnerType(entryNumber.substr(0, 3))) return std::nullopt;
  const std::size_t slash = entryNumber.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const auto partner = wholeNumber(entryNumber.substr(3, slash - 3));
  const auto number = wholeNumber(entryNumber.substr(slash + 1));
  // An empty or non-digit part fails, e.g. CUS/5 has no partner digits and gives none.
  if (!partner || !number) return std::nullopt;
  return PaymentKey{std::string(date), std::string(entryNumber.substr(0, 3)), *partner, *number};
}

std::size_t insertVoucherLines(RecordFile& journal, const std::vector<JournalLineRecord>& lines) {
  // Every line is checked and encoded before the journal is touched, so a refused voucher writes
  // nothing.
  if (lines.empty() || lines.size() > kMaxVoucherLines)
    throw std::invalid_argument("a voucher has 1 to 8 lines, not " + std::to_string(lines.size()));
  const VoucherKey key = keyOf(lines.front());
  std::vector<Bytes> records;
  records.reserve(lines.size());
  for (const JournalLineRecord& line : lines) {
    if (!(keyOf(line) == key))
      throw std::invalid_argument("the lines of a voucher carry one date and entry number");
    records.push_back(line.encode());
  }
  // After every line with a smaller or equal key; at the end when the key is the greatest.
  const std::size_t at = firstRecordAbove(journal, key);
  // Example: with keys A, B, B, C, inserting B goes at record 3, after both B lines.
  journal.insertRecords(at, records);
  return at;
}

VoucherRemoval removeVoucher(RecordFile& journal, const VoucherKey& key, JournalLinks& links) {
  // An empty journal is answered before any search.
  if (journal.size() == 0) return {RemovalOutcome::EmptyJournal, 0};
  const VoucherRun run = findVoucher(journal, key);
  if (!run.found()) return {RemovalOutcome::NotFound, 0};
  std::vector<JournalLineRecord> lines;
  lines.reserve(run.count);
  // The lines are read before the removal, since undoing the links needs their contents.
  journal.seek(run.first);
  for (std::size_t i = 0; i < run.count; ++i)
    lines.push_back(JournalLineRecord::decode(journal.read()));
  // Links are undone before the records go. The source invoice is unmarked only afterwards, and
  // only when the first line carries a partner number other than -1 and an invoice number.
  undoLinks(lines, links);
  journal.removeRecords(run.first, run.count);
  const JournalLineRecord& first = lines.front();
  if (first.partnerNumber != -1 && !first.invoiceNumber.empty())
    links.unmarkInvoice(sourceInvoice(first));
  return {RemovalOutcome::Removed, run.count};
}

}  // namespace tallymoor
