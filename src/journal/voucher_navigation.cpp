/*
 * Finds and loads vouchers in the open, key-ordered journal through the searches
 * firstRecordNotBelow, firstRecordAbove and findVoucher. Each read locates one record, then
 * loadVoucherAt reads forward from the first line of that key's run, checking the order of every
 * pair it passes. selectVoucher chains the previous and next reads so that the form lands on the
 * chosen key or its neighbour.
 */
#include "journal/voucher_navigation.h"

#include "journal/journal_order.h"
#include "journal/voucher_search.h"
#include "record-store/conversions.h"

namespace tallymoor {
namespace {

// The voucher whose first line is record `first`: its first 8 lines, and the length of its
// run (searched, not read, when it is longer).
LoadedVoucher loadVoucherAt(RecordFile& journal, std::size_t first) {
  LoadedVoucher voucher;
  voucher.firstRecord = first;
  journal.seek(first);
  voucher.lines.push_back(JournalLineRecord::decode(journal.read()));
  voucher.key = keyOf(voucher.lines.front());
  std::size_t record = first + 1;
  for (; record < journal.size(); ++record) {
    JournalLineRecord line = JournalLineRecord::decode(journal.read());
    const VoucherKey key = keyOf(line);
    // Checked before the key comparison, so a following line whose key sorts lower raises a
    // JournalOrderError instead of being taken as the end of the run.
    requireInOrder(journal, record - 1, voucher.key, record, key);
    if (!(key == voucher.key)) break;
    if (voucher.lines.size() == kMaxVoucherLines) {
      // After 8 lines, findVoucher gives the run's end so that lineCount still counts every line:
      // a run of 11 lines starting at record 40 ends at 51, which gives lineCount 11.
      record = findVoucher(journal, voucher.key).end();
      break;
    }
    voucher.lines.push_back(std::move(line));
  }
  voucher.lineCount = record - first;
  return voucher;
}

VoucherRead loaded(LoadedVoucher voucher) { return {VoucherStep::Loaded, std::move(voucher)}; }

}  // namespace

VoucherRead readLastVoucher(RecordFile& journal) {
  if (journal.size() == 0) return {};
  // The last record's key locates the start of its run, so the whole last voucher is loaded, not
  // only its final line.
  const VoucherKey last = keyAt(journal, journal.size() - 1);
  return loaded(loadVoucherAt(journal, firstRecordNotBelow(journal, last)));
}

VoucherRead readPreviousVoucher(RecordFile& journal, const VoucherKey& current) {
  if (journal.size() == 0) return {};
  const std::size_t at = firstRecordNotBelow(journal, current);
  // No record lies below `current`: either it is the first key, which is loaded again, or it sorts
  // before every key and nothing is loaded.
  if (at == 0) {
    VoucherRead read{VoucherStep::AtStart, std::nullopt};
    if (keyAt(journal, 0) == current) read.voucher = loadVoucherAt(journal, 0);
    return read;
  }
  // The record just before `at` is the last line of the previous voucher; searching for its key
  // again finds that voucher's first line.
  const VoucherKey before = keyAt(journal, at - 1);
  return loaded(loadVoucherAt(journal, firstRecordNotBelow(journal, before)));
}

VoucherRead readNextVoucher(RecordFile& journal, const VoucherKey& current) {
  if (journal.size() == 0) return {};
  const std::size_t at = firstRecordAbove(journal, current);
  if (at == journal.size()) return {VoucherStep::AtEnd, std::nullopt};
  return loaded(loadVoucherAt(journal, at));
}

VoucherSelection selectVoucher(RecordFile& journal, Date date, std::string_view entryNumber) {
  VoucherSelection selection;
  selection.shownKey = VoucherKey(DateToText(date), entryNumber);
  const VoucherRead previous = readPreviousVoucher(journal, selection.shownKey);
  if (previous.voucher) {
    selection.voucher = previous.voucher;
    selection.shownKey = previous.voucher->key;
  }
  // An empty journal (NoRecords) also takes this branch.
  if (previous.step != VoucherStep::Loaded) {
    // At the start of the journal the form moves its date one day back and clears the
    // entry number, so that stepping on lands on the first voucher.
    selection.atStart = true;
    const Date dayBefore = addDays(date, -1);
    selection.shownKey = VoucherKey(DateToText(dayBefore), "");
  }
  // Stepping on from the previous voucher's key finds the chosen key's voucher if it exists, else
  // the next voucher above it.
  const VoucherRead next = readNextVoucher(journal, selection.shownKey);
  if (next.voucher) {
    selection.voucher = next.voucher;
    selection.shownKey = next.voucher->key;
  } else {
    selection.atEnd = true;
    // With nothing after, the voucher found before stays, so a chosen key past every voucher shows
    // the last one.
    if (selection.voucher) selection.shownKey = selection.voucher->key;
  }
  return selection;
}

}  // namespace tallymoor
