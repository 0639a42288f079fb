/*
 * Reads and edits the freeze file as a stack of records. Reads decode each record with
 * FreezeRecord::decode and writes encode it; a new record goes after the last, and only the last
 * can be removed. The lookups then search records already decoded in memory.
 */
#include "reports/freeze_file.h"

namespace tallymoor {

std::vector<FreezeRecord> readFreezeRecords(RecordFile& freezes) {
  std::vector<FreezeRecord> records;
  records.reserve(freezes.size());
  // Seeking to 0 first makes the loop start at the first record, whatever position an earlier call
  // left on the file.
  freezes.seek(0);
  while (!freezes.eof()) records.push_back(FreezeRecord::decode(freezes.read()));
  return records;
}

std::optional<FreezeRecord> readLastFreezeRecord(RecordFile& freezes) {
  if (freezes.size() == 0) return std::nullopt;
  return FreezeRecord::decode(freezes.readAt(freezes.size() - 1));
}

void appendFreezeRecord(RecordFile& freezes, const FreezeRecord& record) {
  freezes.writeAt(freezes.size(), record.encode());
}

bool removeLastFreezeRecord(RecordFile& freezes) {
  if (freezes.size() == 0) return false;
  freezes.seek(freezes.size() - 1);
  // The truncate cuts at the position the seek set, so a file of 3 records keeps records 0 and 1.
  freezes.truncate();
  return true;
}

std::optional<std::size_t> findFreezeByLabel(const std::vector<FreezeRecord>& records,
                                             std::string_view label) {
  for (std::size_t i = 0; i < records.size(); ++i)
    if (records[i].periodLabel == label) return i;
  return std::nullopt;
}

const FreezeAccountEntry* freezeEntryOf(const FreezeRecord& record,
                                        std::string_view accountNumber) {
  // The pointer points into `record` and is only usable while that record lives; entries past
  // kUsedEntries are never searched.
  for (std::size_t i = 0; i < FreezeRecord::kUsedEntries; ++i)
    if (record.entries[i].accountNumber == accountNumber) return &record.entries[i];
  return nullptr;
}

}  // namespace tallymoor
