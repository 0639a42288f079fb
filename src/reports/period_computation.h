#pragma once
// A period's balances as the financial reports and the freeze compute them, from the chart,
// the categories and the journal of the caller's open set (GLA, GLC, JVO). The placement
// points into the chart and categories it holds, so the computation is moved, never copied.

#include <string>
#include <string_view>
#include <vector>

#include "record-store/record_store.h"
#include "records/freeze_record.h"
#include "records/gl_account_record.h"
#include "records/gl_category_record.h"
#include "reports/account_placement.h"
#include "reports/period_balances.h"
#include "reports/period_bounds.h"

namespace tallymoor {

struct PeriodComputation {
  PeriodComputation() = default;
  PeriodComputation(PeriodComputation&&) = default;
  PeriodComputation& operator=(PeriodComputation&&) = default;
  PeriodComputation(const PeriodComputation&) = delete;
  PeriodComputation& operator=(const PeriodComputation&) = delete;

  std::vector<GlCategoryRecord> categories;
  std::vector<GlAccountRecord> accounts;
  AccountPlacement placement;
  // Left empty when more accounts are placed than a freeze record holds.
  PeriodBalances balances;
  // Why no balances were computed: the journal is out of order; empty otherwise.
  std::string problem;
};

// The balances of the period `label` with `bounds`; `freezes` are the freeze records in
// file order.
PeriodComputation computePeriod(RecordStore& store, const PeriodBounds& bounds,
                                std::string_view label, const std::vector<FreezeRecord>& freezes);

// Why a period with `placed` accounts can be neither reported nor frozen.
std::string tooManyAccountsMessage(std::size_t placed);

}  // namespace tallymoor
