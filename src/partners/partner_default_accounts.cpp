#include "partners/partner_default_accounts.h"

#include "accounts/account_directive.h"

namespace tallymoor {

std::array<std::string, kPartnerAccountFields> partnerDefaultAccounts(
    PartnerKind kind, const std::vector<GlAccountRecord>& accounts) {
  // The seven keys of each kind follow one another in the directive table in the order of
  // the account fields.
  const std::size_t firstSlot = kind == PartnerKind::Customer ? kCustomerGroup : kSupplierGroup;
  const auto slots = defaultAccountNumbers(accounts);
  std::array<std::string, kPartnerAccountFields> defaults;
  for (std::size_t field = 0; field < kPartnerAccountFields; ++field)
    defaults[field] = slots[firstSlot + field];
  return defaults;
}

}  // namespace tallymoor
