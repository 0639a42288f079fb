#pragma once
// The frozen periods' part of the integrity check: the journal against the freeze file.
//
// - system-voucher: a voucher with entry number "! SYSTEM" or "{SYSTEM}" lies on a day a
//   freeze books on: the last day of a frozen period (its result) or, after a freeze that
//   ended a book year, the first day after its period (the year's result).
// - frozen-period: within each frozen period (from-date up to its to-date), the journal's
//   lines move every D and C account that the freeze record holds by what the record says
//   the period moved it (closing minus opening, normal side less opposite side). In a first
//   period the opening entries (the system vouchers) count in the opening as well, so they
//   are not part of the movement; P and T accounts take no line amounts. A line posted into
//   the period after it was frozen, or taken out of it, shows here. Which line it was cannot
//   be told (no line says when it was posted relative to the freeze), so the fault names the
//   period and the account.

#include "integrity/fault_list.h"
#include "record-store/record_file.h"

namespace tallymoor {

// Checks the open `journal` against the open freeze file (`freezes` null: it holds no
// record), in one pass over the journal.
void checkFrozenPeriods(RecordFile* freezes, RecordFile& journal, FaultList& faults);

}  // namespace tallymoor
