#pragma once
// The journal's part of the integrity check, in one pass from the first line to the last,
// reading the fields in place: key order, each voucher's balance in cents and its number of
// lines, the accounts its lines use, and its links to invoices and payments (which the
// document index collects for the comparison after the pass).

#include <set>
#include <string>

#include "integrity/document_index.h"
#include "integrity/fault_list.h"
#include "record-store/record_file.h"

namespace tallymoor {

// The account numbers of the GL account file, trailing blanks removed.
using AccountNumbers = std::set<std::string, std::less<>>;

AccountNumbers readAccountNumbers(RecordFile& accounts);

// How a voucher is named in a fault: its date and entry number as they are stored.
std::string voucherWhere(std::string_view date, std::string_view entryNumber);

// Scans the open journal. A voucher is a run of consecutive lines with one key. The
// accounts are not judged when `accounts` is null (the GL account file could not be read),
// nor the links to a file the index does not know.
void scanJournal(RecordFile& journal, const AccountNumbers* accounts, DocumentIndex& documents,
                 FaultList& faults);

}  // namespace tallymoor
