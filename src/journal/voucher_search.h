#pragma once
// Finding a voucher in the open journal by binary search over its key order: a handful of
// record reads however long the journal is. Each search checks the order it relies on
// around the point it finds, and raises a JournalOrderError when the journal is out of
// order there.

#include <cstddef>

#include "journal/voucher_key.h"
#include "record-store/record_file.h"

namespace tallymoor {

// Where a key stands in the journal: the run of its lines [first, first + count), or, when
// count is 0, the record where a voucher with the key would go.
struct VoucherRun {
  std::size_t first = 0;
  std::size_t count = 0;
  bool found() const { return count > 0; }
  std::size_t end() const { return first + count; }
};

// The first record whose key is not below `key` (the journal's size when none).
std::size_t firstRecordNotBelow(RecordFile& journal, const VoucherKey& key);
// The first record whose key is above `key` (the journal's size when none).
std::size_t firstRecordAbove(RecordFile& journal, const VoucherKey& key);

// The lines of the voucher with `key`, or where it would be inserted.
VoucherRun findVoucher(RecordFile& journal, const VoucherKey& key);

}  // namespace tallymoor
