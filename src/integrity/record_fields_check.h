#pragma once
// The fields of every record of a file, against the record's layout:
// - text-length: a text field (string[N]) whose length byte claims more than N characters;
// - bad-amount: an amount field that holds no number, or one of 10^13 or more (the journal's
//   amounts are judged by the journal scan, which names their voucher);
// - period-count: the settings' period count is not 1 to 15.
// Where: "<file name> record N" (N from 1), with the byte the field starts at.

#include "integrity/fault_list.h"
#include "record-store/file_registry.h"
#include "record-store/record_file.h"

namespace tallymoor {

// Checks every record of the open `file` of `code`; a file without a known layout is not.
void checkRecordFields(FileCode code, RecordFile& file, FaultList& faults);

}  // namespace tallymoor
