#pragma once
// The VAT rate of each GL account that carries a VAT code: the rate of that code among the
// codes of the two tax groups of the system parameters (0 when none matches). Every such
// account is taken, however many there are.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "records/gl_account_record.h"
#include "records/system_parameters_record.h"

namespace tallymoor {

// Account number to rate in percent.
using VatRates = std::map<std::string, double>;

VatRates vatRatesOf(const std::vector<GlAccountRecord>& accounts,
                    const std::array<TaxRate, 3>& taxGroup1,
                    const std::array<TaxRate, 3>& taxGroup2);

// The rate of `account`; 0 when it is empty or carries no VAT code.
double vatRateOf(const VatRates& rates, const std::string& account);

}  // namespace tallymoor
