/*
 * Checks that journal records are sorted by voucher key, reading each key straight from the raw
 * record bytes. requireInOrder and requireOrderedPair throw JournalOrderError on a pair out of
 * order, while journalOrderProblem scans the whole file and returns the first such message
 * instead. Both paths build the same message text.
 */
#include "journal/journal_order.h"

#include "records/byte_codec.h"

namespace tallymoor {
namespace {

// Only the date and entry-number fields are read, at byte offsets 0 and 9 of the record, so the
// rest of the record is never decoded.
VoucherKey keyOfBytes(const Bytes& bytes) {
  ByteReader r(bytes);
  return {r.text(0, JournalLineRecord::kDateWidth),
          r.text(9, JournalLineRecord::kEntryNumberWidth)};
}

std::string shown(const VoucherKey& key) {
  return "\"" + key.date() + "\" \"" + key.entryNumber() + "\"";
}

}  // namespace

// Reads the record at index `record` directly, by position.
VoucherKey keyAt(RecordFile& journal, std::size_t record) {
  return keyOfBytes(journal.readAt(record));
}

std::string outOfOrderMessage(const RecordFile& journal, std::size_t earlier,
                              const VoucherKey& earlierKey, std::size_t later,
                              const VoucherKey& laterKey) {
  return journal.path() + " is not in voucher order: line " + std::to_string(earlier + 1) +
         " (date and entry number " + shown(earlierKey) + ") sorts after line " +
         std::to_string(later + 1) + " (" + shown(laterKey) +
         "). Nothing was changed; the journal must be put in order before vouchers can be "
         "found or saved.";
}

void requireInOrder(const RecordFile& journal, std::size_t earlier, const VoucherKey& earlierKey,
                    std::size_t later, const VoucherKey& laterKey) {
  // Equal keys pass, since every line of one voucher shares its key.
  if (laterKey < earlierKey)
    throw JournalOrderError(outOfOrderMessage(journal, earlier, earlierKey, later, laterKey));
}

void requireOrderedPair(RecordFile& journal, std::size_t record) {
  // The last record, or any index past it, has no successor and passes.
  if (record + 1 >= journal.size()) return;
  requireInOrder(journal, record, keyAt(journal, record), record + 1, keyAt(journal, record + 1));
}

std::optional<std::string> journalOrderProblem(RecordFile& journal) {
  // Rewinds first, then reads the records one after another. The scan stops at the first
  // out-of-order pair, and an empty journal has no problem.
  journal.seek(0);
  std::optional<VoucherKey> previous;
  for (std::size_t record = 0; record < journal.size(); ++record) {
    VoucherKey key = keyOfBytes(journal.read());
    if (previous && key < *previous)
      return outOfOrderMessage(journal, record - 1, *previous, record, key);
    previous = std::move(key);
  }
  return std::nullopt;
}

}  // namespace tallymoor
