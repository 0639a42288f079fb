#pragma once
// The integrity check of an administration, run before every freeze and from the menu. It
// reads the journal, GL account, invoice, payment, freeze, settings and partner files in one
// open set, writes nothing, and lists every fault it finds (up to a cap, then "and N more"),
// each with where it lies. The faults and their rules:
//
// - journal-size: the journal's size is a multiple of 392 bytes. A journal that is not is
//   still read, its whole lines only, and the partial line is the fault's record.
// - damaged-file: another file that cannot be opened whole (its size, or a rollback copy
//   that cannot be applied); it is read as far as it can be, or left out of the checks.
// - out-of-order: each line's key (date and entry number, compared as bytes) is not below
//   the key of the line before it.
// - unbalanced: each voucher (a run of lines with one key, system vouchers included) has
//   debits and credits whose totals in whole cents (each amount rounded once) are equal.
// - bad-amount: an amount that is no finite number below 10^13 (records/amount_limit.h): a
//   journal line's names its voucher, whose balance is not judged; any other record's names
//   the record.
// - too-many-lines: no voucher has more than 8 lines.
// - unknown-account / no-account: every account number of a line, trailing blanks removed,
//   is in the GL account file; a line without account number is a fault only when it
//   carries an amount (a line without amount books nothing).
// - broken-link: a voucher proposed from an invoice (first line linked, with invoice number
//   and partner) names an invoice that exists and is marked as having its voucher, and no
//   other voucher names it; a voucher proposed from a payment (first line linked, no
//   invoice number, the entry number of a payment) likewise names a marked payment; a
//   settlement line (a later linked line with an invoice number) names an existing invoice.
// - missing-voucher: every invoice or payment marked as having its voucher has one.
// - paid-amount: each invoice's paid amount equals, in cents, its prepayment plus the
//   settlement lines for it in the journal (a paid or prepaid amount that is no number is
//   a bad-amount).
// - freeze-labels and status-fields: see freeze_status_check.h.
// - system-voucher and frozen-period: see frozen_period_check.h.
// - text-length, bad-amount of the other files' records, period-count: see
//   record_fields_check.h.
// A fault's `where` is a voucher's date and entry number, "<file name> record N" (N from 1)
// or "settings".

#include <string>
#include <vector>

#include "integrity/fault_list.h"
#include "record-store/record_store.h"
#include "record-store/record_table.h"
#include "records/admin_settings_record.h"

namespace tallymoor {

// The files the check opens.
inline constexpr const char* kIntegrityFileSet = "JVO;GLA;INV;PAY;FRZ;ADS;CUS;SUP";

// `opened` false: the files could not be opened (`message` says why) and nothing was
// checked. Otherwise `faults` lists what was found; none means the administration is whole.
struct IntegrityReport : FileOutcome {
  std::vector<IntegrityFault> faults;
  bool ok() const { return FileOutcome::ok() && faults.empty(); }
};

// Checks the administration of `store` (its administration directory) against `settings`,
// the current settings. Run outside an open set, or inside one that holds every file of the
// check. A file that does not exist counts as empty and is not created.
IntegrityReport checkIntegrity(RecordStore& store, const AdminSettingsRecord& settings);

}  // namespace tallymoor
