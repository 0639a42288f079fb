/*
 * Tests proposeInvoiceVoucher, which turns an invoice and its partner into a draft voucher. The
 * draft holds a locked partner-group row for the gross amount and sales and VAT rows on the other
 * side; a prepaid amount adds rows that reverse part of each. The helpers render rows as text and
 * sum debits minus credits as Money, so each case checks both the rows and that the draft
 * balances. Other tests cover VAT rounding at each system precision, rate lookup over many
 * accounts, the refusals, and addInvoiceAndPropose, which stores an invoice only when its voucher
 * can be proposed.
 */
#include "documents/invoice_proposal.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "documents/document_fixture.h"
#include "documents/invoice_book.h"
#include "journal/posting_checks.h"
#include "record-store/money.h"
#include "support/money_literals.h"
#include "support/scoped_decimals.h"

namespace tallymoor {
namespace {

using testing::invoice;

// A partner with group 1300, first sales account 8000 and VAT account 1810; cases copy it and
// change one field to reach a branch.
PartnerRecord partner(const std::string& type, std::int32_t number) {
  PartnerRecord p;
  p.relationshipType = type;
  p.ourNumber = number;
  p.partnerGroup = "1300";
  p.salesCostGroups = {"8000", "", ""};
  p.vatGroup1 = "1810";
  return p;
}

// A row as "account D amount" or "account C amount", with its description after "|".
std::string rowText(const DraftRow& r) {
  // A row with any debit is shown as debit, otherwise as credit, so a row with nothing on either
  // side prints as "C 0.00".
  const bool debit = r.debit != 0;
  char amount[32];
  // Always two decimals, whatever the system precision, so expected rows are written with cents.
  std::snprintf(amount, sizeof amount, "%.2f", debit ? r.debit : r.credit);
  return r.accountNumber + (debit ? " D " : " C ") + amount +
         (r.description.empty() ? "" : " |" + r.description) + (r.locked ? " locked" : "");
}

std::vector<std::string> rowsOf(const VoucherDraft& d) {
  std::vector<std::string> rows;
  for (const DraftRow& r : d.rows) rows.push_back(rowText(r));
  return rows;
}

// The voucher as the posting checks judge it.
PostingVoucher postingOf(const VoucherDraft& d) {
  // Copies the draft into the form postingFaults checks, keeping only account, debit and credit
  // per row.
  PostingVoucher v{d.bookingDate, d.entryNumber, d.proposed, {}};
  for (const DraftRow& r : d.rows) v.rows.push_back({r.accountNumber, r.debit, r.credit});
  return v;
}

Money imbalance(const VoucherDraft& d) {
  Money difference;
  // Summed as Money rather than doubles, so a balanced draft compares equal to Money() without
  // floating-point leftovers.
  for (const DraftRow& r : d.rows) difference += Money::of(r.debit) - Money::of(r.credit);
  return difference;
}

TEST(InvoiceProposal, RowsFollowThePartnersAccountsAndTheSideOfTheBook) {
  const VatRates rates = {{"1810", 21}, {"1820", 9}};
  struct Case {
    const char* name;
    InvoiceRecord invoice;
    PartnerRecord partner;
    std::vector<std::string> rows;
  };
  PartnerRecord withoutVat = partner("CUS", 12);
  withoutVat.vatGroup1.clear();
  PartnerRecord lowRate = partner("CUS", 12);
  lowRate.vatGroup1 = "1820";
  PartnerRecord everyAccount = partner("CUS", 12);
  everyAccount.salesCostGroups = {"8000", "8100", "8200"};
  everyAccount.vatGroup2 = "1820";
  InvoiceRecord prepaid = invoice("20240301", "CUS", 12, "INV7");
  prepaid.prepaidAmount = 50;
  // The default invoice is 121 gross: at 21 percent the VAT is 21 and the net 100, and a vendor
  // invoice swaps every side. For the prepayment of 50, the VAT part is 50 × 21 / 121 = 8.677,
  // rounded to 8.68, and the net part is the rest, 41.32. In the last case the extra sales
  // accounts get zero rows, and the expected list holds eight rows with none for account 1820.
  const Case cases[] = {
      {"sales at 21",
       invoice("20240301", "CUS", 12, "INV7"),
       partner("CUS", 12),
       {"1300 D 121.00 |12/INV7 locked", "8000 C 100.00", "1810 C 21.00"}},
      {"purchase at 21: sides reversed",
       invoice("20240301", "VEN", 12, "P1"),
       partner("VEN", 12),
       {"1300 C 121.00 |12/P1 locked", "8000 D 100.00", "1810 D 21.00"}},
      {"sales at 9",
       invoice("20240301", "CUS", 12, "INV7", 109),
       lowRate,
       {"1300 D 109.00 |12/INV7 locked", "8000 C 100.00", "1820 C 9.00"}},
      {"no VAT account: all on sales",
       invoice("20240301", "CUS", 12, "INV7"),
       withoutVat,
       {"1300 D 121.00 |12/INV7 locked", "8000 C 121.00"}},
      {"prepaid 50",
       prepaid,
       partner("CUS", 12),
       {"1300 D 121.00 |12/INV7 locked", "1300 C 50.00 |Prepaid", "8000 C 100.00",
        "8000 D 41.32 |Prepaid", "1810 C 21.00", "1810 D 8.68 |Prepaid"}},
      {"every account: suggestions of 0 beyond row 8 dropped",
       prepaid,
       everyAccount,
       {"1300 D 121.00 |12/INV7 locked", "1300 C 50.00 |Prepaid", "8000 C 100.00",
        "8000 D 41.32 |Prepaid", "8100 C 0.00", "8200 C 0.00", "1810 C 21.00",
        "1810 D 8.68 |Prepaid"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const InvoiceProposal p = proposeInvoiceVoucher(c.invoice, c.partner, rates, "Prepaid");
    ASSERT_EQ(p.result, InvoiceProposal::Result::Proposed);
    EXPECT_EQ(rowsOf(p.draft), c.rows);
    EXPECT_EQ(imbalance(p.draft), Money());
    // The entry number is kind, partner number, "/" and invoice number, for example "CUS12/INV7";
    // the source reference puts the booking date in front of it.
    EXPECT_EQ(p.draft.entryNumber, c.invoice.partnerType + "12/" + c.invoice.invoiceNumber);
    EXPECT_EQ(p.draft.sourceReference, "20240301/" + p.draft.entryNumber);
    EXPECT_TRUE(p.draft.refersToInvoice);
    EXPECT_TRUE(p.draft.proposed);
  }
}

// Sweeps amounts from 0.51 upward in steps of 0.07 with a third of the cents prepaid, including
// the fractional rate 19.6. Every draft must balance to zero and pass postingFaults.
TEST(InvoiceProposal, VatIsRoundedAndTheNetIsTheRestSoEveryAmountBalances) {
  const VatRates rates = {{"1810", 21}, {"1820", 9}, {"1830", 19.6}};
  for (const char* account : {"1810", "1820", "1830"}) {
    for (int cents = 1; cents < 5000; cents += 7) {
      PartnerRecord p = partner("CUS", 1);
      p.vatGroup1 = account;
      InvoiceRecord i = invoice("20240301", "CUS", 1, "R", cents / 100.0 + 0.5);
      i.prepaidAmount = cents / 300.0;
      const InvoiceProposal proposal = proposeInvoiceVoucher(i, p, rates, "Prepaid");
      ASSERT_EQ(imbalance(proposal.draft), Money()) << account << " " << i.amount;
      ASSERT_TRUE(postingFaults(postingOf(proposal.draft), Date{}, false).empty());
    }
  }
}

// The voucher books the invoice's own amount; the VAT is rounded to the system decimals and
// the net is the rest, so the voucher settles exactly what the invoice file holds.
TEST(InvoiceProposal, TheInvoicesOwnAmountIsBookedAndTheVatRoundedAtEverySystemPrecision) {
  const VatRates rates = {{"1810", 21}};
  struct Case {
    int decimals;
    // The expected VAT comes from 100.005 × 21 / 121 = 17.35624 rounded to the shown decimals: 17,
    // 17.36, 17.356 and 17.3562. The net row takes the rest, for example 100.005 − 17.36 = 82.645.
    Money vat;  // 21/121 of 100.005 = 17.35624...
  };
  const Case cases[] = {{0, 1700_cents}, {2, 1736_cents}, {3, 173560_units}, {4, 173562_units}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.decimals << " decimals");
    const testing::ScopedDecimals scope(c.decimals);
    const InvoiceProposal p = proposeInvoiceVoucher(invoice("20240301", "CUS", 12, "R", 100.005),
                                                    partner("CUS", 12), rates, "Prepaid");
    ASSERT_EQ(p.result, InvoiceProposal::Result::Proposed);
    ASSERT_EQ(p.draft.rows.size(), 3u);
    EXPECT_EQ(Money::of(p.draft.rows[0].debit), Money::of(100.005));
    EXPECT_EQ(Money::of(p.draft.rows[2].credit), c.vat);
    EXPECT_EQ(Money::of(p.draft.rows[1].credit), Money::of(100.005) - c.vat);
    EXPECT_EQ(imbalance(p.draft), Money());
  }
}

TEST(InvoiceProposal, ARateOfAnyAccountIsTakenHoweverManyAccountsCarryVat) {
  std::vector<GlAccountRecord> accounts;
  // Accounts 1800 to 1839 alternate between "Low" for even i and "High" for odd i, so 1839 (i =
  // 39) is High at 21 and 1838 is Low at 9.
  for (int i = 0; i < 40; ++i) {
    GlAccountRecord a;
    a.number = std::to_string(1800 + i);
    a.vatGroup = i % 2 ? "High" : "Low";
    accounts.push_back(a);
  }
  GlAccountRecord noVat;
  noVat.number = "8000";
  accounts.push_back(noVat);
  std::array<TaxRate, 3> group1{TaxRate{"Low", 9}, TaxRate{"Zero", 0}, TaxRate{}};
  std::array<TaxRate, 3> group2{TaxRate{"High", 21}, TaxRate{}, TaxRate{}};
  const VatRates rates = vatRatesOf(accounts, group1, group2);
  // Only the 40 accounts with a VAT group get a rate; 8000 has none, and vatRateOf gives 0 for it.
  EXPECT_EQ(rates.size(), 40u);
  EXPECT_EQ(vatRateOf(rates, "1839"), 21) << "the 40th VAT account";
  EXPECT_EQ(vatRateOf(rates, "1838"), 9);
  EXPECT_EQ(vatRateOf(rates, "8000"), 0);
  PartnerRecord p = partner("CUS", 1);
  p.vatGroup1 = "1839";
  const InvoiceProposal proposal =
      proposeInvoiceVoucher(invoice("20240301", "CUS", 1, "A"), p, rates, "");
  // The default 121 invoice at the 40th account's 21 percent puts 21 on the last, VAT row.
  EXPECT_EQ(proposal.draft.rows.back().credit, 21);
}

TEST(InvoiceProposal, RefusesWhatCouldNotBePostedOrWouldNameAnotherDocument) {
  struct Case {
    const char* name;
    InvoiceRecord invoice;
    PartnerRecord partner;
    InvoiceProposal::Result result;
  };
  PartnerRecord noGroup = partner("CUS", 1);
  noGroup.partnerGroup.clear();
  // "CUS123456/ABCDEFGHIJK" is 3 + 6 + 1 + 11 = 21 characters, one over the limit; dropping the
  // last letter in the check below fits at 20. A partner of the same number but the other kind
  // counts as another partner.
  const Case cases[] = {
      {"entry number of 21 characters", invoice("20240301", "CUS", 123456, "ABCDEFGHIJK"),
       partner("CUS", 123456), InvoiceProposal::Result::EntryNumberTooLong},
      {"another partner", invoice("20240301", "CUS", 2, "A"), partner("CUS", 1),
       InvoiceProposal::Result::OtherPartner},
      {"a vendor of the same number", invoice("20240301", "CUS", 1, "A"), partner("VEN", 1),
       InvoiceProposal::Result::OtherPartner},
      {"no group account", invoice("20240301", "CUS", 1, "A"), noGroup,
       InvoiceProposal::Result::NoPartnerGroup},
      {"no booking date", invoice("", "CUS", 1, "A"), partner("CUS", 1),
       InvoiceProposal::Result::BadBookingDate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The empty rates map shows that each refusal comes before any VAT lookup matters.
    EXPECT_EQ(proposeInvoiceVoucher(c.invoice, c.partner, {}, "").result, c.result);
  }
  // 20 characters fit.
  EXPECT_EQ(proposeInvoiceVoucher(invoice("20240301", "CUS", 123456, "ABCDEFGHIJ"),
                                  partner("CUS", 123456), {}, "")
                .result,
            InvoiceProposal::Result::Proposed);
}

}  // namespace
}  // namespace tallymoor

namespace tallymoor {
namespace {

class InvoiceAdditionTest : public testing::DocumentStore {};

// The same over-long entry number stops the save: the save reports Refused, the proposal carries
// the reason, and the invoice file stays empty. A valid invoice is stored and gets its proposed
// entry number.
TEST_F(InvoiceAdditionTest, AnInvoiceWhoseVoucherCannotBeProposedIsNotStored) {
  using namespace std::chrono;
  const Date openFrom{year{2024}, month{1}, day{1}};
  const PostingStamp stamp{"CLERK", "05-03-2024 09:00:00"};
  const InvoiceAddition refused =
      addInvoiceAndPropose(store_, invoice("20240301", "CUS", 123456, "ABCDEFGHIJK"), false,
                           partner("CUS", 123456), {}, "", openFrom, stamp);
  EXPECT_EQ(refused.save.result, InvoiceSave::Result::Refused);
  EXPECT_EQ(refused.proposal.result, InvoiceProposal::Result::EntryNumberTooLong);
  EXPECT_TRUE(invoices().empty());
  const InvoiceAddition added =
      addInvoiceAndPropose(store_, invoice("20240301", "CUS", 12, "A"), false, partner("CUS", 12),
                           {}, "", openFrom, stamp);
  EXPECT_EQ(added.save.result, InvoiceSave::Result::Stored);
  EXPECT_EQ(added.proposal.draft.entryNumber, "CUS12/A");
  EXPECT_EQ(invoices().size(), 1u);
}

}  // namespace
}  // namespace tallymoor
