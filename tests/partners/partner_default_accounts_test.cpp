/*
 * Checks that partnerDefaultAccounts picks, for a partner kind, seven account numbers out of GL
 * account records by matching each record's directive text, and returns them in a fixed field
 * order. The account helper builds those records, and each test compares the whole returned array.
 */
#include "partners/partner_default_accounts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallymoor {
namespace {

// Only number and directive matter for the lookup; the caption is just derived from the number,
// e.g. "Account 1300".
GlAccountRecord account(const std::string& number, const std::string& directive) {
  GlAccountRecord a;
  a.number = number;
  a.caption = "Account " + number;
  a.accountDirective = directive;
  return a;
}

using Defaults = std::array<std::string, kPartnerAccountFields>;

TEST(PartnerDefaultAccounts, EachKindTakesItsOwnSevenKeysInFieldOrder) {
  // Keys in a mixed order, some repeated: the last account in file order carries a key.
  const std::vector<GlAccountRecord> accounts = {
      account("1300", "Customer group"),
      account("8000", "Sales account 1"),
      account("1600", "Supplier group"),
      account("8100", "Sales account 2"),
      account("8200", "Sales account 3"),
      account("1500", "VAT Sales account 1"),
      account("1510", "VAT Sales account 2"),
      account("8900", "Cash discount sales"),
      account("4000", "Purchase account 1"),
      account("4100", "Purchase account 2"),
      account("4200", "Purchase account 3"),
      account("1520", "VAT Purchase account 1"),
      account("1530", "VAT Purchase account 2"),
      account("4900", "Cash discount purchase"),
      account("1310", "Customer group"),
      account("4010", "Purchase account 1"),
      account("7000", ""),
      account("7100", "no such key"),
  };
  // The customer fields run: group, sales accounts 1 to 3, VAT sales accounts 1 and 2, then cash
  // discount sales. Supplier fields follow the same order with purchase keys.
  struct Case {
    const char* name;
    PartnerKind kind;
    Defaults expected;
  };
  // "Customer group" appears on 1300 and then 1310, so the customer's first field is 1310.
  // Likewise 4010 beats 4000 for "Purchase account 1". The empty and unknown directives on 7000
  // and 7100 land in no field.
  const Case cases[] = {
      {"customer", PartnerKind::Customer, {"1310", "8000", "8100", "8200", "1500", "1510", "8900"}},
      {"supplier", PartnerKind::Supplier, {"1600", "4010", "4100", "4200", "1520", "1530", "4900"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(partnerDefaultAccounts(c.kind, accounts), c.expected);
  }
}

TEST(PartnerDefaultAccounts, AKeyThatNoAccountCarriesLeavesItsFieldEmpty) {
  const std::vector<GlAccountRecord> accounts = {account("1300", "Customer group"),
                                                 account("1500", "VAT Sales account 1"),
                                                 account("1600", "Supplier group")};
  // Only 1300 and 1500 carry customer keys, so fields 0 and 4 are filled and the other five stay
  // empty.
  EXPECT_EQ(partnerDefaultAccounts(PartnerKind::Customer, accounts),
            (Defaults{"1300", "", "", "", "1500", "", ""}));
  EXPECT_EQ(partnerDefaultAccounts(PartnerKind::Supplier, accounts),
            (Defaults{"1600", "", "", "", "", "", ""}));
  // With no accounts at all, every one of the seven fields comes back as an empty string.
  EXPECT_EQ(partnerDefaultAccounts(PartnerKind::Supplier, {}), Defaults{});
}

}  // namespace
}  // namespace tallymoor
