#pragma once
// The voucher page's reads, each in an open set of its own: the journal is opened, the
// voucher read and the file closed again before the form shows anything, so no file stays
// open while a person looks at a voucher.

#include <string>
#include <string_view>

#include "journal/voucher_navigation.h"
#include "record-store/record_store.h"
#include "record-store/record_table.h"

namespace tallymoor {

// The set the reads open.
inline constexpr const char* kJournalReadSet = "JVO";

// A read that opened its own set: `opened` false means nothing was read and `message`
// holds the record store's text for the caller to show. A journal whose size is no whole
// number of lines (cut short or edited by another program) is still read, its whole lines
// only and without any write: `damage` then says what is wrong with it, and nothing read
// from it may be saved back.
struct JournalReadOutcome : FileOutcome {
  std::string damage;
};

struct JournalRead : JournalReadOutcome {
  VoucherRead read;
};

[[nodiscard]] JournalRead readLastVoucher(RecordStore& store);
[[nodiscard]] JournalRead readPreviousVoucher(RecordStore& store, const VoucherKey& current);
[[nodiscard]] JournalRead readNextVoucher(RecordStore& store, const VoucherKey& current);

struct JournalSelection : JournalReadOutcome {
  VoucherSelection selection;
  // The journal holds no line.
  bool empty = false;
};

[[nodiscard]] JournalSelection selectVoucher(RecordStore& store, Date date,
                                             std::string_view entryNumber);

}  // namespace tallymoor
