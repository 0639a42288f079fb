#pragma once
// The freeze file: one record per frozen period, oldest first. Every routine works on the
// FRZ channel of the caller's open set, so a freeze or an unfreeze saves the freeze file
// together with the settings, all or nothing.

#include <optional>
#include <string_view>
#include <vector>

#include "record-store/record_file.h"
#include "records/freeze_record.h"

namespace tallymoor {

// Every freeze record, oldest first; the last is the most recent freeze.
std::vector<FreezeRecord> readFreezeRecords(RecordFile& freezes);
// The most recent freeze, read alone; none when no period was frozen.
std::optional<FreezeRecord> readLastFreezeRecord(RecordFile& freezes);
// Writes `record` after the last one.
void appendFreezeRecord(RecordFile& freezes, const FreezeRecord& record);
// Cuts the file before its last record; false (nothing changed) when it holds none.
bool removeLastFreezeRecord(RecordFile& freezes);

// The index of the record whose period label equals `label` as a whole text.
std::optional<std::size_t> findFreezeByLabel(const std::vector<FreezeRecord>& records,
                                             std::string_view label);

// The entry of an account among entries 1 to 150; none means all its amounts are zero.
const FreezeAccountEntry* freezeEntryOf(const FreezeRecord& record, std::string_view accountNumber);

}  // namespace tallymoor
