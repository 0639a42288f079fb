#pragma once
// What the pages of the journalizing form share: the form's copy of the administration
// settings, the first open date derived from them, the chart of accounts as read at
// activation, the journal that new vouchers are saved in, the mode of the voucher and the
// partner last chosen.

#include <optional>
#include <string>
#include <vector>

#include "journal/first_open_date.h"
#include "partners/partner_kind.h"
#include "records/admin_settings_record.h"
#include "records/gl_account_record.h"
#include "records/partner_record.h"

namespace tallymoor {

enum class VoucherMode {
  Add,     // a new voucher: its key must not exist yet
  Change,  // a loaded voucher: saving replaces its lines
  Profit,  // a system voucher booked by the program: an add without the checks
};

struct JournalState {
  AdminSettingsRecord settings;
  Date firstOpenDate = kNoClosedPeriodFirstOpenDate;
  // The settings hold no usable first open date; what is wrong. Nothing may be saved then.
  std::string firstOpenDateProblem;
  std::vector<GlAccountRecord> accounts;  // in file order
  std::string currentJournal;
  VoucherMode mode = VoucherMode::Add;
  // The partner kind chosen for invoices (customer or vendor); the payment page and both
  // lists start from it when the form opens.
  PartnerKind invoiceKind = PartnerKind::Customer;
  // The partner of the last partner selection (invoice or payment page), as the partner
  // form loaded it; its accounts and terms feed the proposals.
  std::optional<PartnerRecord> currentPartner;
  PartnerKind currentPartnerKind = PartnerKind::Customer;
};

}  // namespace tallymoor
