/*
 * Maps each GL account that has a VAT code to its rate, and looks rates up in that map.
 */
#include "documents/vat_rates.h"

namespace tallymoor {

VatRates vatRatesOf(const std::vector<GlAccountRecord>& accounts,
                    const std::array<TaxRate, 3>& taxGroup1,
                    const std::array<TaxRate, 3>& taxGroup2) {
  VatRates rates;
  for (const GlAccountRecord& account : accounts) {
    if (account.vatGroup.empty()) continue;
    double rate = 0;
    bool matched = false;
    // The first matching code wins, group 1 before group 2. An unmatched code stores 0, and
    // emplace keeps the first entry of a repeated account number.
    for (const auto* group : {&taxGroup1, &taxGroup2})
      for (const TaxRate& code : *group)
        if (!matched && code.name == account.vatGroup) {
          rate = code.rate;
          matched = true;
        }
    rates.emplace(account.number, rate);
  }
  return rates;
}

double vatRateOf(const VatRates& rates, const std::string& account) {
  const auto it = rates.find(account);
  // Accounts absent from the map give 0.
  return it == rates.end() ? 0 : it->second;
}

}  // namespace tallymoor
