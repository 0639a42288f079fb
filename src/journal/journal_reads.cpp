/*
 * Runs each voucher-page read on a journal opened just for that read and closed before returning.
 * inJournal is the shared path: after a normal open it hands the set's journal file to the read;
 * when the open fails because the file is damaged, it opens only the journal, read-only and in
 * whole lines, and moves the store's message into `damage`; any other failure returns with just
 * the message. The four public reads differ only in the lambda that fills their outcome.
 */
#include "journal/journal_reads.h"

#include <utility>

#include "record-store/system_error.h"
#include "records/journal_line_record.h"

namespace tallymoor {
namespace {

// Opens the journal, runs `read` on it and closes it again; a failed open leaves the
// outcome's message.
template <typename Outcome, typename Read>
Outcome inJournal(RecordStore& store, Read read) {
  Outcome outcome;
  FileSet set(store, kJournalReadSet);
  if (!set.ok()) {
    outcome.opened = false;
    outcome.message = store.openFailureMessage();
    // Only a damaged file gets the read-only fallback; any other failed open returns with opened
    // false and the store's message.
    if (store.FileErrorCode != kDamagedFile) return outcome;
    // What can be read of a damaged journal: its whole lines, read-only.
    RecordFile damaged;
    if (damaged.openForReading(store.pathOf(FileCode::JVO), JournalLineRecord::kSize) != 0)
      return outcome;
    outcome.opened = true;
    // The open message moves into `damage` and `message` is left empty, so the caller sees a read
    // that opened but must never be saved back.
    outcome.damage = std::exchange(outcome.message, {});
    read(outcome, damaged);
    damaged.close();
    return outcome;
  }
  read(outcome, store.file(FileCode::JVO));
  set.close();
  return outcome;
}

}  // namespace

JournalRead readLastVoucher(RecordStore& store) {
  return inJournal<JournalRead>(
      store, [](JournalRead& out, RecordFile& journal) { out.read = readLastVoucher(journal); });
}

JournalRead readPreviousVoucher(RecordStore& store, const VoucherKey& current) {
  return inJournal<JournalRead>(store, [&](JournalRead& out, RecordFile& journal) {
    out.read = readPreviousVoucher(journal, current);
  });
}

JournalRead readNextVoucher(RecordStore& store, const VoucherKey& current) {
  return inJournal<JournalRead>(store, [&](JournalRead& out, RecordFile& journal) {
    out.read = readNextVoucher(journal, current);
  });
}

JournalSelection selectVoucher(RecordStore& store, Date date, std::string_view entryNumber) {
  return inJournal<JournalSelection>(store, [&](JournalSelection& out, RecordFile& journal) {
    // Taken before the selection so the caller can tell an empty journal from one where nothing
    // matched.
    out.empty = journal.size() == 0;
    out.selection = selectVoucher(journal, date, entryNumber);
  });
}

}  // namespace tallymoor
