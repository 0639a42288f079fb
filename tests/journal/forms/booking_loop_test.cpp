// The whole round a bookkeeper makes on the journalizing form: a sales invoice entered and
// its proposed voucher saved, the bank payment that settles it entered and its voucher
// saved, and the payment voucher removed again — with the invoice, payment and journal
// files kept in step at every step.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QListWidget>

#include "journal/forms/invoice_page_fixture.h"
#include "records/payment_record.h"

namespace tallymoor {
namespace {

class BookingLoopTest : public testing::InvoicePageTest {
 protected:
  void SetUp() override {
    start();
    // A bank book beside the chart of the invoice tests.
    std::vector<GlAccountRecord> chart = recordsIn<GlAccountRecord>("ledger.vlt");
    GlAccountRecord bank = testing::glAccount("1100", "ABN bank");
    bank.cashBankBook = true;
    bank.cashBankBookName = "Bank";
    chart.push_back(bank);
    testing::writeRecords(pathOf("ledger.vlt"), chart);
    openFromMenu();
  }
  InvoiceRecord invoice() {
    EXPECT_EQ(invoices().size(), 1u);
    return invoices().empty() ? InvoiceRecord{} : invoices().front();
  }
  std::vector<PaymentRecord> payments() { return recordsIn<PaymentRecord>("payment.vlt"); }
  std::vector<std::string> vouchers() {
    std::vector<std::string> keys;
    for (const JournalLineRecord& line : journal()) {
      const std::string key = line.date + " " + line.entryNumber;
      if (keys.empty() || keys.back() != key) keys.push_back(key);
    }
    return keys;
  }
};

TEST_F(BookingLoopTest, AnInvoiceIsPaidByItsPaymentAndOpenAgainWhenThePaymentVoucherGoes) {
  // The sales invoice, through the invoice page.
  newInvoiceFor(5);
  typeInvoice("F-1", QDate(2024, 3, 5), "121,00");
  act("AddInvoiceandProposeJournalVoucher1");
  ASSERT_EQ(form()->currentPage(), JournalPage::kVoucherPage) << form()->statusText().toStdString();
  ASSERT_TRUE(run("OpslaanExecute"));
  EXPECT_TRUE(invoice().voucherCreated);
  EXPECT_EQ(vouchers(), (std::vector<std::string>{"20240305 CUS5/F-1"}));

  // The bank payment that settles it, through the payment page.
  act("NewPayment2");
  ASSERT_EQ(form()->currentPage(), JournalPage::kPaymentPage);
  EXPECT_EQ(control<QComboBox>("ComboBox4")->currentText(), "1100{ABN bank}");
  control<QComboBox>("ComboBox6")->setCurrentIndex(0);
  control<QDateEdit>("DateTimePicker7")->setDate(QDate(2024, 3, 20));
  control("Edit8")->setText("5");
  act("Searchpartner1");
  EXPECT_EQ(control("Edit9")->text(), "5");
  auto* open = control<QListWidget>("CheckListBox1");
  ASSERT_EQ(open->count(), 1) << "the invoice is open";
  open->item(0)->setCheckState(Qt::Checked);
  control("Edit30")->setText("121,00");
  QFocusEvent left(QEvent::FocusOut);
  QApplication::sendEvent(control("Edit30"), &left);
  EXPECT_EQ(control("Edit69")->text(), "0,00") << "nothing left over";
  act("AddpaymentproposeJV1");
  ASSERT_EQ(form()->currentPage(), JournalPage::kVoucherPage) << form()->statusText().toStdString();
  EXPECT_EQ(cell(1, 2)->text(), "1100");
  EXPECT_EQ(cell(1, 5)->text(), "121,00");
  EXPECT_EQ(cell(2, 2)->text(), "1300");
  EXPECT_EQ(cell(2, 6)->text(), "121,00");
  ASSERT_TRUE(run("OpslaanExecute"));

  EXPECT_EQ(invoice().paidAmount, 121) << "the payment's save settles the invoice";
  ASSERT_EQ(payments().size(), 1u);
  EXPECT_TRUE(payments()[0].voucherCreated);
  EXPECT_EQ(vouchers(), (std::vector<std::string>{"20240305 CUS5/F-1", "20240320 CUS5/1"}));

  // The payment voucher found again and removed.
  control<QDateEdit>("DateTimePicker1")->setDate(QDate(2024, 3, 20));
  control("Edit1")->setText("CUS5/1");
  ASSERT_TRUE(run("Image1Click"));
  ASSERT_EQ(control("Edit3")->text(), "CUS5/1");
  ASSERT_TRUE(run("VerwijderenExecute"));

  EXPECT_EQ(vouchers(), (std::vector<std::string>{"20240305 CUS5/F-1"}));
  EXPECT_EQ(invoice().paidAmount, 0) << "the invoice is open again";
  EXPECT_TRUE(invoice().voucherCreated) << "its own voucher stays";
  ASSERT_EQ(payments().size(), 1u);
  EXPECT_FALSE(payments()[0].voucherCreated) << "the payment waits for a voucher again";
}

}  // namespace
}  // namespace tallymoor
