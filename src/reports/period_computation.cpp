/*
 * Reads the categories and the chart, places the accounts for the bounds and then computes the
 * balances from the journal, unless more accounts are placed than a freeze record holds. A journal
 * found out of order becomes the problem text rather than an exception.
 */
#include "reports/period_computation.h"

#include "journal/journal_order.h"
#include "record-store/record_table.h"

namespace tallymoor {

PeriodComputation computePeriod(RecordStore& store, const PeriodBounds& bounds,
                                std::string_view label, const std::vector<FreezeRecord>& freezes) {
  PeriodComputation result;
  result.categories = readRecords<GlCategoryRecord>(store.file(FileCode::GLC), nullptr);
  result.accounts = readRecords<GlAccountRecord>(store.file(FileCode::GLA), nullptr);
  result.placement = placeAccounts(result.categories, result.accounts, bounds);
  if (result.placement.tooManyAccounts()) return result;
  try {
    result.balances =
        computePeriodBalances(result.placement, bounds, label, freezes, store.file(FileCode::JVO));
  } catch (const JournalOrderError& e) {
    result.problem = e.what();
  }
  return result;
}

std::string tooManyAccountsMessage(std::size_t placed) {
  return std::to_string(placed) +
         " accounts are active in this period, but a period holds at most " +
         std::to_string(FreezeRecord::kUsedEntries) +
         " accounts: end or remove accounts in the chart before reporting or freezing it.";
}

}  // namespace tallymoor
