#pragma once
// Freezing a period: the checks, the freeze record, the status fields moved on, on a new
// book year the settings rolled over, and the period result and year result booked as
// system vouchers. Everything is done inside one open set of the freeze, settings, chart,
// journal, invoice and payment files, so a crash or an I/O error at any moment leaves all of
// it done or none of it; another copy of the program waits for the set's locks meanwhile.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "journal/voucher_key.h"
#include "journal/voucher_posting.h"
#include "record-store/money.h"
#include "record-store/record_table.h"
#include "records/admin_settings_record.h"

namespace tallymoor {

inline constexpr const char* kFreezeFileSet = "FRZ;ADS;GLA;GLC;JVO;INV;PAY";
// The language texts of the two refusals for documents without voucher.
inline constexpr int kTextInvoicesWithoutVoucher = 11132;
inline constexpr int kTextPaymentsWithoutVoucher = 11243;

// The failure of a freeze or an unfreeze asked for while another action holds an open set.
inline constexpr const char* kCloseInsideOpenSet =
    "Another action still has the administration's files open: finish it and try again.";

enum class FreezeRefusal {
  // An invoice without journal voucher is booked before the period end (language text 11132).
  InvoicesWithoutVoucher,
  // A payment without journal voucher is valued before the period end (language text 11243).
  PaymentsWithoutVoucher,
  // The period was frozen meanwhile (by another copy of the program).
  AlreadyFrozen,
  // The label is not the period after the last freeze.
  NotNextPeriod,
  // The label and the settings give no period, or the journal is out of order; see `problem`.
  NoPeriod,
  // The books do not balance, the chart lacks its P or T account, the settings name no
  // account for last year's profit, or the chart has more accounts than a freeze holds;
  // `problem` says which.
  NotAllowed,
};

struct PeriodFreeze : FileOutcome {
  std::vector<FreezeRefusal> refusals;  // nothing was written when there is any
  std::string problem;                  // with NoPeriod and NotAllowed
  // The freeze failed after its set opened (an I/O error, a voucher that could not be
  // booked, settings that could not be stored): nothing was written; says why.
  std::string failure;

  std::string label;  // as stored in the freeze record
  bool newYear = false;
  AdminSettingsRecord settings;  // as stored
  std::optional<VoucherKey> periodResultVoucher;
  std::optional<VoucherKey> yearResultVoucher;
  Money periodResult;
  Money yearResult;

  bool frozen() const { return opened && refusals.empty() && failure.empty(); }
};

// Freezes the period `label` ("YYYY-PP/NN", as the report form offers it after the balance
// sheet; "YYYY-00/00" for the opening period of a new administration). The settings are
// read from the settings file inside the set; on success they become the current settings.
// `stamp` marks the stored settings and the system vouchers. Runs its own set: no set may be
// open when it is called.
[[nodiscard]] PeriodFreeze freezePeriod(RecordStore& store, std::string_view label,
                                        const PostingStamp& stamp);

}  // namespace tallymoor
