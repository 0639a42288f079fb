/*
 * Builds the trial balance or balance sheet table for one period. It opens FRZ, GLA, GLC and JVO
 * in one set, reads the freeze records, turns the label into period bounds, computes placement and
 * balances, and lays out the chosen table. Each failure stops early: an open failure sets opened
 * to false with the store's message, and the others fill refusal and return without a table.
 */
#include "reports/jobs/financial_generation.h"

#include "reports/freeze_file.h"
#include "reports/list_period.h"
#include "reports/period_computation.h"
#include "reports/period_labels.h"

namespace tallymoor {
namespace {

// The heading of the previous period's column: the label with the period number one lower;
// the opening period "00" has none before it and repeats its own label.
std::string previousPeriodLabel(const std::string& label) {
  const std::string_view number = periodNumberOf(label);
  // Any number that is not two characters, such as one missing from the label, also returns the
  // label unchanged.
  if (number.size() != 2 || number == "00") return label;
  // Example: number "07" gives 6, written back as "06"; "10" gives 9, written as "09". This
  // assumes the two digits sit at characters 5 and 6 of the label.
  const int previous = (number[0] - '0') * 10 + (number[1] - '0') - 1;
  std::string result = label;
  result[5] = static_cast<char>('0' + previous / 10);
  result[6] = static_cast<char>('0' + previous % 10);
  return result;
}

}  // namespace

FinancialGeneration generateFinancialTable(RecordStore& store, FinancialReport type,
                                           const std::string& label,
                                           const AdminSettingsRecord& settings,
                                           const FinancialTexts& texts) {
  FinancialGeneration result;
  // Every return below leaves this scope, so the set is closed whichever way the function ends.
  FileSet set(store, "FRZ;GLA;GLC;JVO");
  if (!set.ok()) {
    result.opened = false;
    result.message = store.openFailureMessage();
    return result;
  }
  const std::vector<FreezeRecord> freezes = readFreezeRecords(store.file(FileCode::FRZ));
  // A frozen period covers what its freeze record says, whatever the period table says now.
  ListPeriodResult period = listPeriod(label, settings, freezes);
  if (!period.period) {
    result.refusal = period.problem;
    return result;
  }
  result.bounds = period.period->bounds;
  const PeriodComputation computed = computePeriod(store, result.bounds, label, freezes);
  // The account count is checked before the computation's own problem, so too many accounts is the
  // refusal shown when both apply.
  if (computed.placement.tooManyAccounts()) {
    result.refusal = tooManyAccountsMessage(computed.placement.accounts.size());
    return result;
  }
  if (!computed.problem.empty()) {
    result.refusal = computed.problem;
    return result;
  }
  const AccountPlacement& placement = computed.placement;
  const PeriodBalances& balances = computed.balances;
  // The check is on only when the settings name a profit account, and freezeAllowed is judged with
  // the same check as the table.
  const FinancialCheck check{!settings.profitAccountNumber.empty()};
  result.table = type == FinancialReport::TrialBalance
                     ? trialBalanceTable(placement, balances, label, texts, check)
                     : balanceSheetTable(placement, balances, label, result.bounds.previousEnd,
                                         previousPeriodLabel(label), texts, check);
  result.freezeAllowed = freezeAllowed(placement, balances, check);
  return result;
}

}  // namespace tallymoor
