#pragma once
// Loading vouchers from the open journal: the last one, the one before or after the key the
// form shows, and the one chosen by date and entry number. Navigation considers the
// vouchers of all journals alike.

#include <cstddef>
#include <optional>
#include <vector>

#include "journal/voucher_key.h"
#include "record-store/conversions.h"
#include "record-store/record_file.h"
#include "records/journal_line_record.h"

namespace tallymoor {

// A voucher has at most this many lines; the form has as many entry rows.
inline constexpr std::size_t kMaxVoucherLines = 8;

// A voucher as read from the journal.
struct LoadedVoucher {
  VoucherKey key;
  // Record number of its first line.
  std::size_t firstRecord = 0;
  // How many consecutive lines carry the key.
  std::size_t lineCount = 0;
  // The first lines, in file order: all of them, or the first 8 of an overlong run.
  std::vector<JournalLineRecord> lines;

  // More lines share the key than a voucher may have (the delimited import can make such a
  // run). The form shows it read-only and warns: saving or deleting it from 8 rows would
  // lose lines.
  bool overlong() const { return lineCount > kMaxVoucherLines; }
};

enum class VoucherStep {
  Loaded,
  // The journal holds no line.
  NoRecords,
  // No voucher before the current key; `voucher` is the first voucher again when the
  // current key is its key, else none (the form keeps what it shows).
  AtStart,
  // No voucher after the current key; the form keeps what it shows.
  AtEnd,
};

struct VoucherRead {
  VoucherStep step = VoucherStep::NoRecords;
  std::optional<LoadedVoucher> voucher;
};

// The voucher of the last line.
VoucherRead readLastVoucher(RecordFile& journal);
// The voucher with the greatest key below `current`.
VoucherRead readPreviousVoucher(RecordFile& journal, const VoucherKey& current);
// The voucher with the smallest key above `current`.
VoucherRead readNextVoucher(RecordFile& journal, const VoucherKey& current);

struct VoucherSelection {
  // What the form shows: the voucher with the chosen key or the next one in key order; the
  // last voucher when every key is below the chosen one; none on an empty journal.
  std::optional<LoadedVoucher> voucher;
  // No voucher lies before the chosen key.
  bool atStart = false;
  // No voucher lies at or after the chosen key.
  bool atEnd = false;
  // The booking date and entry number the form shows. Without a voucher: when nothing lies
  // before the chosen key, the form has moved its date one day back and cleared the entry
  // number (so that stepping on lands on the first voucher); else the chosen key.
  VoucherKey shownKey;
};

// Select voucher: steps back from (date, entryNumber) and on again, as the form's select
// action does.
VoucherSelection selectVoucher(RecordFile& journal, Date date, std::string_view entryNumber);

}  // namespace tallymoor
