/*
 * Tests the payment proposal. Each test writes invoices into the fixture's store, builds a payment
 * and a partner, and asks proposePaymentVoucher for a draft journal entry that books the payment
 * against the ticked invoice settlements. rowText flattens each draft row to a short string, so a
 * whole proposal compares as one vector of strings. Further tests cover each refusal result, the
 * invoice a refusal points at, and addPaymentAndPropose. That function must leave the payment file
 * untouched when the proposal is refused, whether it opens its own file set or runs inside one the
 * caller already holds.
 */
#include "documents/payment_proposal.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "documents/document_fixture.h"
#include "documents/invoice_file.h"
#include "documents/payment_book.h"
#include "support/money_literals.h"
#include "support/scoped_decimals.h"

namespace tallymoor {
namespace {

using testing::invoice;
using testing::payment;

// Always partner number 12, the partner of every invoice and payment below; the cash discount rate
// is zero unless given.
PartnerRecord customer(double discountRate = 0) { return testing::customer(12, discountRate); }

// Renders a row as account, side, amount, then an optional "|description" and " locked". An empty
// account prints "?", a nonzero debit wins over the credit, and a row with neither prints no side.
// For example, account 8900 with debit 2.42 and no description gives "8900 D 2.42", and an empty
// row on 1810 gives "1810 0.00".
std::string rowText(const DraftRow& r) {
  const bool debit = r.debit != 0;
  char amount[32];
  // Printed at two decimals only, so tests that care about finer precision compare Money values
  // instead of this text.
  std::snprintf(amount, sizeof amount, "%.2f", debit ? r.debit : r.credit);
  return (r.accountNumber.empty() ? "?" : r.accountNumber) +
         (debit           ? " D "
          : r.credit != 0 ? " C "
                          : " ") +
         amount + (r.description.empty() ? "" : " |" + r.description) + (r.locked ? " locked" : "");
}

class PaymentProposalTest : public testing::DocumentStore {
 protected:
  // Runs the proposal inside a set holding the invoice file, always with 1100 as the payment's own
  // account, which is why 1100 heads every expected draft.
  PaymentProposal propose(const PaymentRecord& p, const std::optional<PartnerRecord>& partner,
                          const std::vector<Settlement>& ticked) {
    PaymentProposal result;
    inSet(FileCode::INV,
          [&](RecordFile& f) { result = proposePaymentVoucher(f, p, "1100", partner, ticked); });
    return result;
  }
  // Converts each draft row in order, so the row order of the proposal is part of every
  // comparison.
  static std::vector<std::string> rowsOf(const PaymentProposal& p) {
    std::vector<std::string> rows;
    for (const DraftRow& r : p.draft.rows) rows.push_back(rowText(r));
    return rows;
  }
};

// Keys of the first two invoices written by the next two tests, both for partner 12.
const InvoiceKey kFirst{"20240301", "CUS", 12, "INV1"};
const InvoiceKey kSecond{"20240302", "CUS", 12, "INV2"};

// An invoice settles exactly what it holds, and the discount booked is the one the list
// shows, at the system decimals, whatever they are.
TEST_F(PaymentProposalTest, SettlementsAndDiscountAtEverySystemPrecision) {
  // The first invoice has a third decimal, so how it is settled and discounted depends on the
  // system decimals. The second has 0.40 left open after 10 of 10.40 paid.
  InvoiceRecord first = invoice("20240301", "CUS", 12, "INV1", 100.005);
  first.netDate = "20240310";
  InvoiceRecord second = invoice("20240302", "CUS", 12, "INV2", 10.4);
  second.paidAmount = 10;
  writeInvoices({first, second});
  struct Case {
    int decimals;
    Money discount;  // 2.5% of 100.005 = 2.500125
  };
  // 2.5% of 100.005 is 2.500125, which rounds to 3 at 0 decimals, 2.50 at 2, and to three and four
  // places at 3 and 4.
  const Case cases[] = {{0, 300_cents}, {2, 250_cents}, {3, 25000_units}, {4, 25001_units}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.decimals << " decimals");
    const testing::ScopedDecimals scope(c.decimals);
    // The payment equals both settlements minus the discount, so nothing is left for a difference
    // row; at 2 decimals that is 100.005 + 0.4 - 2.50 = 97.905.
    PaymentRecord paid = payment("20240305", "CUS", 12, 100.005 + 0.4 - c.discount.toDouble());
    // The standalone discount routine must round exactly as the proposal's discount row does.
    EXPECT_EQ(invoiceDiscount(100.005, 2.5), c.discount);
    const PaymentProposal p = propose(paid, customer(2.5), {{kFirst, 100.005}, {kSecond, 0.4}});
    ASSERT_EQ(p.result, PaymentProposal::Result::Proposed);
    // Summed as Money rather than doubles, so the balance check uses the same rounding as the
    // booking.
    Money debit, credit;
    for (const DraftRow& r : p.draft.rows) {
      debit += Money::of(r.debit);
      credit += Money::of(r.credit);
    }
    EXPECT_EQ(debit, credit) << "the proposal balances";
    // Expected order: the payment row, the two settlement rows, the discount row, then the
    // discount's VAT row.
    ASSERT_GE(p.draft.rows.size(), 4u);
    EXPECT_EQ(Money::of(p.draft.rows[1].credit), Money::of(100.005)) << "the whole invoice";
    EXPECT_EQ(Money::of(p.draft.rows[2].credit), 40_cents)
        << "the rest owed of 10.40 with 10 paid is open at every precision";
    EXPECT_EQ(Money::of(p.draft.rows[3].debit), c.discount);
    // A sixth row would be a difference row, which would mean the discount was rounded differently
    // from the payment.
    EXPECT_EQ(p.draft.rows.size(), 5u) << "no difference row beside the discount's VAT row";
  }
}

// The first and third invoices have net dates after the payment date and the second one before it,
// so only the first and third earn a cash discount. The third has 150 open and the second 150
// open.
TEST_F(PaymentProposalTest, SettlementDiscountAndDifferenceRows) {
  InvoiceRecord first = invoice("20240301", "CUS", 12, "INV1", 121);
  first.netDate = "20240310";
  InvoiceRecord second = invoice("20240302", "CUS", 12, "INV2", 200);
  second.paidAmount = 50;
  second.netDate = "20240303";
  InvoiceRecord partlyPaid = invoice("20240303", "CUS", 12, "INV3", 200);
  partlyPaid.paidAmount = 50;
  partlyPaid.netDate = "20240310";
  writeInvoices({first, second, partlyPaid});
  // A vendor payment numbered 1, whose entry number becomes kind, partner number, "/" and number.
  PaymentRecord vendorPayment = payment("20240305", "VEN", 12, 80);
  vendorPayment.number = 1;
  PartnerRecord vendor = customer();
  vendor.relationshipType = "VEN";
  // A receipt with partner number 0, proposed without any partner record.
  PaymentRecord otherReceipt = payment("20240305", "REC", 0, 30);
  otherReceipt.number = 2;
  struct Case {
    const char* name;
    PaymentRecord payment;
    std::optional<PartnerRecord> partner;
    std::vector<Settlement> ticked;
    std::vector<std::string> rows;
  };
  auto customerPays = [](double amount) {
    PaymentRecord p = payment("20240305", "CUS", 12, amount);
    p.number = 3;
    return p;
  };
  // Worked cases. At 2%, 121 gives a discount of 2.42, so 118.58 settles it in full, booked on
  // 8900 with a zero row on 1810. The partly paid invoice settles its 150 open but gets 2% of its
  // full 200, i.e. 4.00. Two ticks of one invoice earn its discount once. After the net date, 147
  // against 150 leaves 3.00 debit on no account. Overpaying 121 by 4 leaves a 4.00 credit on no
  // account. Without invoices, the counter row carries the partner number as its description.
  const Case cases[] = {
      {"full settlement",
       customerPays(121),
       customer(),
       {{kFirst, 121}},
       {"1100 D 121.00 locked", "1300 C 121.00 |20240301/INV1 locked"}},
      {"partial settlement of the open rest",
       customerPays(100),
       customer(),
       {{kSecond, 100}},
       {"1100 D 100.00 locked", "1300 C 100.00 |20240302/INV2 locked"}},
      {"two invoices",
       customerPays(271),
       customer(),
       {{kFirst, 121}, {kSecond, 150}},
       {"1100 D 271.00 locked", "1300 C 121.00 |20240301/INV1 locked",
        "1300 C 150.00 |20240302/INV2 locked"}},
      {"cash discount within the net date",
       customerPays(118.58),
       customer(2),
       {{kFirst, 121}},
       {"1100 D 118.58 locked", "1300 C 121.00 |20240301/INV1 locked", "8900 D 2.42", "1810 0.00"}},
      {"the discount of a partly paid invoice is its amount's, as the list shows",
       customerPays(146),
       customer(2),
       {{{"20240303", "CUS", 12, "INV3"}, 150}},
       {"1100 D 146.00 locked", "1300 C 150.00 |20240303/INV3 locked", "8900 D 4.00", "1810 0.00"}},
      {"a ticked invoice settled in part within the net date earns the listed discount once",
       customerPays(118.58),
       customer(2),
       {{kFirst, 100}, {kFirst, 21}},
       {"1100 D 118.58 locked", "1300 C 100.00 |20240301/INV1 locked",
        "1300 C 21.00 |20240301/INV1 locked", "8900 D 2.42", "1810 0.00"}},
      {"no discount after the net date",
       customerPays(147),
       customer(2),
       {{kSecond, 150}},
       {"1100 D 147.00 locked", "1300 C 150.00 |20240302/INV2 locked", "? D 3.00"}},
      {"paid too much: difference credit",
       customerPays(125),
       customer(),
       {{kFirst, 121}},
       {"1100 D 125.00 locked", "1300 C 121.00 |20240301/INV1 locked", "? C 4.00"}},
      {"vendor without invoice",
       vendorPayment,
       vendor,
       {},
       {"1100 C 80.00 locked", "1300 D 80.00 |12 locked"}},
      {"other receipt",
       otherReceipt,
       std::nullopt,
       {},
       {"1100 D 30.00 locked", "? C 30.00 |0 locked"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PaymentProposal p = propose(c.payment, c.partner, c.ticked);
    ASSERT_EQ(p.result, PaymentProposal::Result::Proposed);
    EXPECT_EQ(rowsOf(p), c.rows);
    // For the customer cases this expects CUS12/3, from the kind, the partner number and payment
    // number 3.
    EXPECT_EQ(p.draft.entryNumber, c.payment.kind + std::to_string(c.payment.partnerNumber) + "/" +
                                       std::to_string(c.payment.number));
    // None of these proposals is marked as referring to an invoice, whatever it settles.
    EXPECT_FALSE(p.draft.refersToInvoice);
  }
}

// Open amounts here are 121 on the first invoice and 200 - 150 = 50 on the second; the third
// belongs to partner 13.
TEST_F(PaymentProposalTest, RefusesSettlingWhatIsNotOpenOrNotThePartners) {
  InvoiceRecord paid = invoice("20240302", "CUS", 12, "INV2", 200);
  paid.paidAmount = 150;
  writeInvoices(
      {invoice("20240301", "CUS", 12, "INV1", 121), paid, invoice("20240301", "CUS", 13, "INV9")});
  PaymentRecord p = payment("20240305", "CUS", 12, 121);
  p.number = 1;
  struct Case {
    const char* name;
    std::vector<Settlement> ticked;
    std::optional<PartnerRecord> partner;
    PaymentProposal::Result result;
  };
  PartnerRecord other = customer();
  other.ourNumber = 13;
  // The two ticks of 100 and 21.01 total 121.01 against 121 open. A tick of 0.00004 is worth
  // nothing as money and is refused with the same result as an excess. The last two cases carry no
  // ticks, so only the partner check can refuse them.
  const Case cases[] = {
      {"more than open", {{kSecond, 50.01}}, customer(), PaymentProposal::Result::MoreThanOpen},
      {"the same invoice twice",
       {{kFirst, 100}, {kFirst, 21.01}},
       customer(),
       PaymentProposal::Result::MoreThanOpen},
      {"nothing", {{kFirst, 0.00004}}, customer(), PaymentProposal::Result::MoreThanOpen},
      {"invoice of another partner",
       {{{"20240301", "CUS", 13, "INV9"}, 121}},
       customer(),
       PaymentProposal::Result::InvoiceOfOtherPartner},
      {"an invoice that has gone",
       {{{"20240301", "CUS", 12, "GONE"}, 1}},
       customer(),
       PaymentProposal::Result::InvoiceNotFound},
      {"payment without its partner", {}, std::nullopt, PaymentProposal::Result::OtherPartner},
      {"payment with another partner", {}, other, PaymentProposal::Result::OtherPartner},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PaymentProposal r = propose(p, c.partner, c.ticked);
    EXPECT_EQ(r.result, c.result);
    // In every case with ticks the refusal names the last ticked invoice, which in the two-tick
    // case is the one that pushes the total over the open amount.
    if (!c.ticked.empty()) {
      EXPECT_EQ(r.invoice, c.ticked.back().invoice);
    }
  }
  // Exactly the open amount, compared as money, is fine.
  EXPECT_EQ(propose(p, customer(), {{kSecond, 50.0000001}}).result,
            PaymentProposal::Result::Proposed);
}

// The fixture already holds one payment, so a stored addition makes two; the refused addition
// first asks for 200 against an invoice of 121.
TEST_F(PaymentProposalTest, AddingAPaymentWhoseProposalIsRefusedStoresNothing) {
  using namespace std::chrono;
  const Date openFrom{year{2024}, month{1}, day{1}};
  const PostingStamp stamp{"CLERK", "05-03-2024 09:00:00"};
  writeInvoices({invoice("20240301", "CUS", 12, "INV1", 121)});
  writePayments({payment("20240301", "CUS", 12)});
  // The raw bytes are kept, so any rewrite of the payment file, even one with equal records, fails
  // the later comparison.
  const std::string before = bytesOf("payment.vlt");
  const PaymentAddition refused =
      addPaymentAndPropose(store_, payment("20240305", "CUS", 12, 200), std::nullopt, "1100",
                           customer(), {{kFirst, 200}}, openFrom, stamp);
  EXPECT_EQ(refused.save.result, PaymentSave::Result::Refused);
  EXPECT_EQ(refused.proposal.result, PaymentProposal::Result::MoreThanOpen);
  EXPECT_EQ(bytesOf("payment.vlt"), before);
  // The function opens its own file set and must close it again on refusal as well as on success.
  EXPECT_FALSE(store_.isSetOpen());

  const PaymentAddition added =
      addPaymentAndPropose(store_, payment("20240305", "CUS", 12, 121), std::nullopt, "1100",
                           customer(), {{kFirst, 121}}, openFrom, stamp);
  ASSERT_EQ(added.save.result, PaymentSave::Result::Stored);
  ASSERT_EQ(added.proposal.result, PaymentProposal::Result::Proposed);
  EXPECT_EQ(added.proposal.draft.entryNumber, "CUS12/1");
  EXPECT_EQ(payments().size(), 2u);
  EXPECT_FALSE(store_.isSetOpen());
}

// Here the test holds the posting file set itself and stores a payment before the refused
// addition, as an importer would.
TEST_F(PaymentProposalTest, ARefusedProposalInsideACallersSetLeavesThatSetOpenWithItsChanges) {
  using namespace std::chrono;
  const Date openFrom{year{2024}, month{1}, day{1}};
  const PostingStamp stamp{"CLERK", "05-03-2024 09:00:00"};
  writeInvoices({invoice("20240301", "CUS", 12, "INV1", 121)});
  {
    FileSet outer(store_, kPostingFileSet);
    // The set opened here is what keeps the earlier payment in the payment file while the refused
    // call runs.
    ASSERT_TRUE(outer.ok()) << store_.openFailureMessage();
    // The caller's own change before the refused proposal (as an import stores an earlier line).
    const PaymentStore earlier =
        storePayment(store_.file(FileCode::PAY), payment("20240302", "CUS", 12, 50), std::nullopt);
    const PaymentAddition refused =
        addPaymentAndPropose(store_, payment("20240305", "CUS", 12, 200), std::nullopt, "1100",
                             customer(), {{kFirst, 200}}, openFrom, stamp);
    EXPECT_EQ(refused.save.result, PaymentSave::Result::Refused);
    EXPECT_EQ(refused.proposal.result, PaymentProposal::Result::MoreThanOpen);
    ASSERT_TRUE(store_.isSetOpen()) << "the caller's set stays open";
    // A depth of 0 shows the refused call left no nested level of its own behind inside the
    // caller's set.
    EXPECT_EQ(store_.nestingDepth(), 0);
    RecordFile& payments = store_.file(FileCode::PAY);
    EXPECT_TRUE(readPayment(payments, earlier.key).has_value());
    EXPECT_EQ(payments.size(), 1u) << "the refused payment is not stored";
  }
  // Leaving the scope closes the set, after which only the caller's earlier payment of 50 is
  // stored.
  EXPECT_FALSE(store_.isSetOpen());
  const std::vector<PaymentRecord> stored = payments();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].valueDate, "20240302");
  EXPECT_DOUBLE_EQ(stored[0].amount, 50);
}

}  // namespace
}  // namespace tallymoor
