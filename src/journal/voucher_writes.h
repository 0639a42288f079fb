#pragma once
// Inserting and removing whole vouchers in the open journal, keeping it in key order. The
// lines move in large blocks through the record store, inside the caller's open set, so a
// crash or an I/O error leaves the journal as it was or as it is after the change.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "journal/journal_links.h"
#include "journal/voucher_key.h"
#include "record-store/record_file.h"
#include "records/journal_line_record.h"

namespace tallymoor {

// Inserts the lines of one voucher (1 to 8 lines with one key, in row order) after every
// line with a smaller or equal key; returns the record number of its first line. Lines
// with different keys, none or more than 8 are a std::invalid_argument. The posting never
// inserts a key that is present already (it refuses a new voucher with an existing key and
// removes a changed one first).
std::size_t insertVoucherLines(RecordFile& journal, const std::vector<JournalLineRecord>& lines);

enum class RemovalOutcome {
  Removed,
  // No line carries the key; nothing changed.
  NotFound,
  // The journal holds no line; nothing changed.
  EmptyJournal,
};

struct VoucherRemoval {
  RemovalOutcome outcome = RemovalOutcome::EmptyJournal;
  std::size_t linesRemoved = 0;
};

// Removes every line with `key` and undoes, through `links`, what the voucher's linked
// lines did to invoices and payments. The caller's open set holds the journal and the
// files behind `links`, so the removal and its undo are saved together or not at all.
VoucherRemoval removeVoucher(RecordFile& journal, const VoucherKey& key, JournalLinks& links);

// The invoice a voucher was proposed from, by its first line: the form's reference is the
// booking date, "/" and the entry number, and the invoice number is its part after the
// second "/". Posting marks it and removal unmarks it by this one key.
InvoiceKey sourceInvoice(const JournalLineRecord& first);
// The invoice a settlement line settles: the invoice's booking date (the first 8 characters
// of the line's description), the partner and the invoice number. Posting raises its paid
// amount and removal lowers it by this one key.
InvoiceKey settledInvoice(const JournalLineRecord& line);

// The payment a voucher was proposed from, read from its entry number: a partner type
// ("CUS", "VEN", "REC" or "PAY"), the partner number, "/", the sequence number; none when
// the entry number has another form.
std::optional<PaymentKey> paymentOfEntryNumber(std::string_view date, std::string_view entryNumber);

}  // namespace tallymoor
