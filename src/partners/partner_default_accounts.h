#pragma once
// The default GL accounts a new partner is offered: the accounts that carry the
// customer's (or supplier's) default-account keys; when several carry one key, the last in
// file order.

#include <array>
#include <string>
#include <vector>

#include "partners/partner_kind.h"
#include "records/gl_account_record.h"

namespace tallymoor {

// The seven account fields of a partner, in this order.
enum PartnerAccountField : std::size_t {
  kPartnerGroupField,
  kSalesCost1Field,
  kSalesCost2Field,
  kSalesCost3Field,
  kVat1Field,
  kVat2Field,
  kCashDiscountField,
  kPartnerAccountFields,
};

// For each account field the number of the default account of `kind`, or empty.
std::array<std::string, kPartnerAccountFields> partnerDefaultAccounts(
    PartnerKind kind, const std::vector<GlAccountRecord>& accounts);

}  // namespace tallymoor
