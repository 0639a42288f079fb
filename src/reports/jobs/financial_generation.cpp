#include "reports/jobs/financial_generation.h"

#include "journal/journal_order.h"
#include "records/gl_account_record.h"
#include "records/gl_category_record.h"
#include "reports/account_placement.h"
#include "reports/freeze_file.h"
#include "reports/period_balances.h"
#include "reports/period_labels.h"

namespace tallymoor {
namespace {

// The heading of the previous period's column: the label with the period number one lower;
// the opening period "00" has none before it and repeats its own label.
std::string previousPeriodLabel(const std::string& label) {
  const std::string_view number = periodNumberOf(label);
  if (number.size() != 2 || number == "00") return label;
  const int previous = (number[0] - '0') * 10 + (number[1] - '0') - 1;
  std::string result = label;
  result[5] = static_cast<char>('0' + previous / 10);
  result[6] = static_cast<char>('0' + previous % 10);
  return result;
}

}  // namespace

std::string tooManyAccountsMessage(std::size_t placed) {
  return std::to_string(placed) +
         " accounts are active in this period, but a period holds at "
         "most " +
         std::to_string(FreezeRecord::kUsedEntries) +
         " accounts: end or remove accounts in the chart before reporting or freezing it.";
}

FinancialGeneration generateFinancialTable(RecordStore& store, FinancialReport type,
                                           const std::string& label,
                                           const AdminSettingsRecord& settings,
                                           const FinancialTexts& texts) {
  FinancialGeneration result;
  FileSet set(store, "FRZ;GLA;GLC;JVO");
  if (!set.ok()) {
    result.opened = false;
    result.message = store.openFailureMessage();
    return result;
  }
  const std::vector<FreezeRecord> freezes = readFreezeRecords(store.file(FileCode::FRZ));
  PeriodBoundsResult bounds = periodBounds(label, settings, freezes);
  if (!bounds.bounds) {
    result.refusal = bounds.problem;
    return result;
  }
  result.bounds = *bounds.bounds;
  const auto categories = readRecords<GlCategoryRecord>(store.file(FileCode::GLC), nullptr);
  const auto accounts = readRecords<GlAccountRecord>(store.file(FileCode::GLA), nullptr);
  const AccountPlacement placement = placeAccounts(categories, accounts, result.bounds);
  if (placement.tooManyAccounts()) {
    result.refusal = tooManyAccountsMessage(placement.accounts.size());
    return result;
  }
  PeriodBalances balances;
  try {
    balances =
        computePeriodBalances(placement, result.bounds, label, freezes, store.file(FileCode::JVO));
  } catch (const JournalOrderError& e) {
    result.refusal = e.what();
    return result;
  }
  const FinancialCheck check{!settings.profitAccountNumber.empty()};
  result.table = type == FinancialReport::TrialBalance
                     ? trialBalanceTable(placement, balances, label, texts, check)
                     : balanceSheetTable(placement, balances, label, result.bounds.previousEnd,
                                         previousPeriodLabel(label), texts, check);
  result.freezeAllowed = freezeAllowed(placement, balances, check);
  return result;
}

}  // namespace tallymoor
