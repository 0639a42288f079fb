/*
 * Checks the invoice and payment list searches against files written straight to disk. Each filter
 * flag selects its own rows, and results come newest first. Pages hold a hundred rows, and a later
 * page starts at an offset and tells through `more` whether rows remain. A referredTo key narrows
 * the list to the one document it names.
 */
#include "documents/document_lists.h"

#include <gtest/gtest.h>

#include "documents/document_fixture.h"

namespace tallymoor {
namespace {

using testing::invoice;
using testing::payment;

class DocumentListsTest : public testing::DocumentStore {};

TEST_F(DocumentListsTest, TheInvoiceListShowsWhatOneTickedFilterMatchesNewestFirst) {
  // OPEN has a voucher and nothing paid, PAID has a voucher and is paid, NEW is paid without a
  // voucher, and V is a vendor invoice with the same partner number as OPEN and PAID.
  InvoiceRecord open = invoice("20240301", "CUS", 1, "OPEN", 100);
  open.voucherCreated = true;
  open.entryNumber = "D-1";
  InvoiceRecord paid = invoice("20240302", "CUS", 1, "PAID", 100);
  paid.paidAmount = 100.00001;  // paid, up to a rounding dust below 0.0001
  paid.voucherCreated = true;
  InvoiceRecord noVoucher = invoice("20240303", "CUS", 2, "NEW", 100);
  noVoucher.paidAmount = 100;
  InvoiceRecord vendor = invoice("20240304", "VEN", 1, "V", 100);
  vendor.voucherCreated = true;
  vendor.paidAmount = 100;
  writeInvoices({open, paid, noVoucher, vendor});
  struct Case {
    const char* name;
    InvoiceListFilter filter;
    std::vector<std::string> numbers;
  };
  InvoiceListFilter owing;
  owing.owing = true;
  InvoiceListFilter withoutVoucher;
  withoutVoucher.withoutVoucher = true;
  InvoiceListFilter all;
  all.all = true;
  // Vendor 1 shares the number but not the type, so this case shows that partnerType takes part in
  // the match.
  InvoiceListFilter allOfCustomer1 = all;
  allOfCustomer1.partnerType = "CUS";
  allOfCustomer1.partnerNumber = 1;
  InvoiceListFilter entry;
  entry.entryNumber = "D-1";
  InvoiceListFilter referred;
  referred.referredTo = InvoiceKey{"20240302", "CUS", 1, "PAID"};
  // With every invoice on its own day, "all" lists V (0304), NEW (0303), PAID (0302), OPEN (0301);
  // ticking no flag lists nothing.
  const Case cases[] = {
      {"owing", owing, {"OPEN"}},
      {"without voucher", withoutVoucher, {"NEW"}},
      {"all", all, {"V", "NEW", "PAID", "OPEN"}},
      {"all of customer 1", allOfCustomer1, {"PAID", "OPEN"}},
      {"entry number", entry, {"OPEN"}},
      {"the invoice a voucher refers to", referred, {"PAID"}},
      {"nothing ticked", InvoiceListFilter{}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case opens and closes its own file set.
    inSet(FileCode::INV, [&](RecordFile& f) {
      std::vector<std::string> numbers;
      for (const InvoiceRecord& i : searchInvoices(f, c.filter).rows)
        numbers.push_back(i.invoiceNumber);
      EXPECT_EQ(numbers, c.numbers);
    });
  }
}

TEST_F(DocumentListsTest, PagesOfAHundredGoOnWhereThePreviousOneStopped) {
  std::vector<PaymentRecord> records;
  for (int i = 1; i <= 250; ++i) {
    PaymentRecord p = payment("20240305", "CUS", 7);
    p.number = i;
    // Even numbers carry a voucher, so the 125 odd numbers match withoutVoucher.
    p.voucherCreated = i % 2 == 0;
    records.push_back(p);
  }
  writePayments(records);
  PaymentListFilter withoutVoucher;
  withoutVoucher.withoutVoucher = true;
  inSet(FileCode::PAY, [&](RecordFile& f) {
    const ListPage<PaymentRecord> first = searchPayments(f, withoutVoucher);
    ASSERT_EQ(first.rows.size(), 100u);
    EXPECT_TRUE(first.more);
    // All payments share one date, so the newest-first order runs by number: 249, 247 and down to
    // 51 on the first page.
    EXPECT_EQ(first.rows.front().number, 249);
    const ListPage<PaymentRecord> second = searchPayments(f, withoutVoucher, 100);
    ASSERT_EQ(second.rows.size(), 25u);
    EXPECT_FALSE(second.more);
    // Offset 100 skips the first hundred odd numbers, so the page starts at 249 - 2*100 = 49 and
    // holds the remaining 25, down to 1.
    EXPECT_EQ(second.rows.front().number, 49);
    EXPECT_EQ(second.rows.back().number, 1);
    PaymentListFilter referred;
    referred.all = true;
    // `all` alone would match all 250 payments; the key narrows the list to payment 8.
    referred.referredTo = PaymentKey{"20240305", "CUS", 7, 8};
    const ListPage<PaymentRecord> one = searchPayments(f, referred);
    ASSERT_EQ(one.rows.size(), 1u) << "a jump from the voucher lists only its payment";
    EXPECT_EQ(one.rows[0].number, 8);
  });
}

}  // namespace
}  // namespace tallymoor
