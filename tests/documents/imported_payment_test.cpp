/*
 * Tests bookImportedPayment, which stores an imported payment and books a voucher only when an
 * open invoice owes exactly the paid amount. Each test writes the invoice, payment and book files
 * through the DocumentStore fixture. It then calls bookImportedPayment with account "1100", a
 * partner, the first open date and a stamp. Finally it reads the files back to check the result,
 * the faults, the stored payment's voucher flag, whether the book file gained a voucher, and each
 * invoice's paid amount. A payment dated in a closed period must leave all three files byte for
 * byte as they were.
 */
#include "documents/imported_payment.h"

#include <gtest/gtest.h>

#include "documents/document_fixture.h"
#include "documents/invoice_file.h"
#include "record-store/money.h"
#include "record-store/number_format.h"
#include "support/scoped_decimals.h"

namespace tallymoor {
namespace {

using namespace std::chrono;
using Result = ImportedPaymentBooking::Result;

// Dates before 1 March 2024 fall in a closed period; the last test pays on 29 February to reach
// that case.
const Date kOpenFrom{year{2024}, month{3}, day{1}};
const PostingStamp kStamp{"IMPORT", "05-03-2024 09:00:00"};

// Customer 12, with a cash discount account unless told otherwise.
PartnerRecord customer(double discountRate = 0, const std::string& discountAccount = "8900") {
  // The discount account is overwritten after the shared builder, so customer(2, "") gives a
  // partner with a discount rate but no account to post it to.
  PartnerRecord p = testing::customer(12, discountRate);
  p.cashDiscountAccount = discountAccount;
  return p;
}

class ImportedPaymentTest : public testing::DocumentStore {
 protected:
  // Money comparisons assume two shown decimals unless a test narrows or widens them with
  // ScopedDecimals.
  ImportedPaymentTest() { numberFormat().decimals = 2; }
  // Every invoice is for customer 12, dated 1 March and already has a voucher, so what it owes is
  // amount minus paid; netDate defaults to the same day.
  InvoiceRecord openInvoice(const std::string& number, double amount, double paid = 0,
                            const std::string& netDate = "20240301") {
    InvoiceRecord i = testing::invoice("20240301", "CUS", 12, number, amount);
    i.paidAmount = paid;
    i.netDate = netDate;
    i.voucherCreated = true;
    return i;
  }
  // A snapshot of the three files a booking may touch, compared before and after to prove a
  // refused payment wrote nothing.
  std::map<std::string, std::string> files() const {
    return {{"book.vlt", bytesOf("book.vlt")},
            {"invsum.vlt", bytesOf("invsum.vlt")},
            {"payment.vlt", bytesOf("payment.vlt")}};
  }
};

TEST_F(ImportedPaymentTest, AnExactlyOwedInvoiceIsSettledAndAnythingUnclearIsLeftForTheUser) {
  // settled names the invoice whose paid amount must reach its full amount; every other invoice
  // must keep exactly what it had paid before.
  struct Case {
    const char* name;
    PaymentRecord payment;
    PartnerRecord partner;
    Result result;
    const char* settled;  // the invoice paid by it, or ""
    std::vector<PostingFault> faults;
  };
  const Case cases[] = {
      {"owing equals the amount",
       testing::payment("20240305", "CUS", 12, 100),
       customer(),
       Result::Booked,
       "B",
       {}},
      {"equal as money, not as doubles",
       testing::payment("20240305", "CUS", 12, 100.00004),
       customer(),
       Result::Booked,
       "B",
       {}},
      {"the first of two equal owing amounts as the payment page lists them, newest first",
       testing::payment("20240305", "CUS", 12, 50),
       customer(),
       Result::Booked,
       "C",
       {}},
      {"no invoice owes the amount",
       testing::payment("20240305", "CUS", 12, 99.99),
       customer(),
       Result::StoredWithoutVoucher,
       "",
       {}},
      {"a cash discount without its account is not posted",
       testing::payment("20240301", "CUS", 12, 100),
       customer(2, ""),
       Result::StoredWithoutVoucher,
       "",
       {PostingFault::AmountWithoutAccount}},
      {"an other receipt has no invoice",
       testing::payment("20240305", "REC", 0, 100),
       customer(),
       Result::StoredWithoutVoucher,
       "",
       {}},
  };
  // The files are rewritten on each pass, so every case starts from the same three invoices, no
  // payments and an empty book.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A owes 50 (of 100), B owes 100, C owes 50: C is listed first.
    writeInvoices({openInvoice("A", 100, 50), openInvoice("B", 100), openInvoice("C", 50)});
    writePayments({});
    // An empty book file lets the check below treat any bytes in it as a written voucher.
    testing::writeFile(pathOf("book.vlt"), "");

    const ImportedPaymentBooking booking =
        bookImportedPayment(store_, c.payment, "1100", c.partner, kOpenFrom, kStamp);
    EXPECT_EQ(booking.result, c.result);
    EXPECT_EQ(booking.faults, c.faults);
    ASSERT_EQ(payments().size(), 1u) << "the payment is stored in every case";
    EXPECT_EQ(payments()[0].voucherCreated, c.result == Result::Booked);
    const bool booked = c.result == Result::Booked;
    EXPECT_EQ(bytesOf("book.vlt").empty(), !booked) << "a voucher only when booked";
    // A owes 50 of 100, so the 50 payment matches both A and C; only C may move, because it is
    // listed first.
    for (const InvoiceRecord& i : invoices()) {
      const double paidBefore = i.invoiceNumber == "A" ? 50 : 0;
      if (i.invoiceNumber == c.settled)
        EXPECT_EQ(Money::of(i.paidAmount), Money::of(i.amount)) << i.invoiceNumber;
      else
        EXPECT_EQ(i.paidAmount, paidBefore) << i.invoiceNumber;
    }
  }
}

// A settlement raises the paid amount by exactly what the journal settles, so an invoice
// stored with more decimals than the system shows now is paid to nothing, and the paid
// amount stays the sum the administration check compares it with.
TEST_F(ImportedPaymentTest, ASettlementPaysExactlyWhatItSettlesAtEverySystemPrecision) {
  // Invoice 100.005 with 0.0049 paid owes 100.0001, exactly the payment. The paid amount must
  // therefore end at 100.005 as Money and leave nothing owing, whether the system shows 0, 2, 3 or
  // 4 decimals.
  for (int decimals : {0, 2, 3, 4}) {
    SCOPED_TRACE(::testing::Message() << decimals << " decimals");
    const testing::ScopedDecimals scope(decimals);
    writeInvoices({openInvoice("B", 100.005, 0.0049)});
    writePayments({});
    testing::writeFile(pathOf("book.vlt"), "");
    const ImportedPaymentBooking booking =
        bookImportedPayment(store_, testing::payment("20240305", "CUS", 12, 100.0001), "1100",
                            customer(), kOpenFrom, kStamp);
    ASSERT_EQ(booking.result, Result::Booked);
    ASSERT_EQ(invoices().size(), 1u);
    EXPECT_EQ(Money::of(invoices()[0].paidAmount), Money::of(100.005));
    EXPECT_TRUE(owingOn(invoices()[0]).isZero());
  }
}

TEST_F(ImportedPaymentTest, APaymentDatedInAClosedPeriodIsNeitherStoredNorBooked) {
  writeInvoices({openInvoice("B", 100)});
  // Taken after the invoices are written, so any later write by the refused booking would show up
  // as a difference.
  const auto before = files();
  const ImportedPaymentBooking booking = bookImportedPayment(
      store_, testing::payment("20240229", "CUS", 12, 100), "1100", customer(), kOpenFrom, kStamp);
  EXPECT_EQ(booking.result, Result::NotStored);
  EXPECT_EQ(booking.save.result, PaymentSave::Result::ClosedPeriod);
  EXPECT_EQ(files(), before);
}

}  // namespace
}  // namespace tallymoor
