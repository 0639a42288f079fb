/*
 * Picks the check that applies to each file's records. It also puts into words why a record fails
 * that check, for the messages RecordFile throws.
 */
#include "record-store/record_checks.h"

#include <optional>

#include "records/admin_settings_record.h"
#include "records/byte_codec.h"
#include "records/freeze_record.h"
#include "records/gl_account_record.h"
#include "records/invoice_record.h"
#include "records/journal_line_record.h"
#include "records/partner_record.h"
#include "records/payment_record.h"
#include "records/system_parameters_record.h"

namespace tallymoor {

// Customers and suppliers share the partner layout. Only the settings file also checks its period
// count. A file not listed gets an empty check, which any() reports as none.
RecordCheck recordCheckOf(FileCode code) {
  switch (code) {
    case FileCode::SYS:
      return {&layoutOf<SystemParametersRecord>()};
    case FileCode::GLA:
      return {&layoutOf<GlAccountRecord>()};
    case FileCode::JVO:
      return {&layoutOf<JournalLineRecord>()};
    case FileCode::FRZ:
      return {&layoutOf<FreezeRecord>()};
    case FileCode::CUS:
    case FileCode::SUP:
      return {&layoutOf<PartnerRecord>()};
    case FileCode::PAY:
      return {&layoutOf<PaymentRecord>()};
    case FileCode::INV:
      return {&layoutOf<InvoiceRecord>()};
    case FileCode::ADS:
      return {&layoutOf<AdminSettingsRecord>(), true};
    default:
      return {};
  }
}

std::string periodCountProblem(std::span<const std::uint8_t> settingsRecord) {
  // Reads the count as a 16-bit field at its fixed offset in the record.
  const int count = ByteReader(settingsRecord).i16(AdminSettingsRecord::kPeriodCountOffset);
  if (AdminSettingsRecord::isPeriodCount(count)) return {};
  return "holds a period count of " + std::to_string(count) + ", where a book year has 1 to " +
         std::to_string(AdminSettingsRecord::kMaxPeriods) + " periods";
}

// Names only the first problem: the amounts are checked first, and the period count only when they
// pass.
std::string recordProblem(const RecordCheck& check, std::span<const std::uint8_t> record) {
  if (check.layout)
    if (const std::optional<std::size_t> bad = firstUnstorableAmount(record, *check.layout))
      return "holds an amount at byte " + std::to_string(*bad) +
             " that is no number or beyond the largest amount the books hold";
  if (check.periodCount) return periodCountProblem(record);
  return {};
}

}  // namespace tallymoor
