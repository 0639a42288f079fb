#include "journal/forms/invoice_page.h"

#include <gtest/gtest.h>

#include <QToolButton>
#include <algorithm>

#include "journal/forms/invoice_page_fixture.h"

namespace tallymoor::testing {
namespace {

// --- Add + JV ----------------------------------------------------------------------------------

TEST_F(InvoicePageTest, AddPlusJvProposesTheVoucherAndItsSaveMarksTheInvoice) {
  // One case per partner kind, so the same steps check that a purchase invoice books on the
  // opposite sides to a sales invoice.
  struct Case {
    const char* name;
    bool vendor;
    const char* type;
    // Accounts of rows 1 to 3 and whether row 1 (the partner group) is a debit.
    const char* group;
    const char* sales;
    const char* vat;
    bool groupDebit;
  };
  // Sales debits the debtors group 1300 and credits sales and VAT due. Purchase credits the
  // creditors group 1600 and debits purchases and VAT paid.
  const Case cases[] = {
      {"sales invoice", false, "CUS", "1300", "8000", "1810", true},
      {"purchase invoice", true, "VEN", "1600", "4000", "1510", false},
  };
  start();
  openFromMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both files are removed at the start of each case, so the stored-size checks see only this
    // case's invoice and voucher.
    std::filesystem::remove(invoicePath());
    std::filesystem::remove(journalPath());
    newInvoiceFor(3, c.vendor);
    EXPECT_EQ(control("Edit20")->text(), "3");
    EXPECT_EQ(control("Edit27")->text(), "Name-03");
    // The address line is the partner's address and town joined by ", ".
    EXPECT_EQ(control("Edit28")->text(), "Main street 3, Springfield");
    typeInvoice("F-100", QDate(2024, 3, 5), "121", "0");
    control("Edit87")->setText("DOC9");
    control("Edit19")->setText("spring delivery");
    // The partner's terms set net and due dates.
    EXPECT_EQ(control<QDateEdit>("DateTimePicker5")->date(), QDate(2024, 3, 13));
    EXPECT_EQ(control<QDateEdit>("DateTimePicker6")->date(), QDate(2024, 4, 4));
    EXPECT_EQ(control<QPushButton>("Button9")->text(), "PROPOSE");
    act("AddInvoiceandProposeJournalVoucher1");

    ASSERT_EQ(form()->currentPage(), JournalPage::kVoucherPage)
        << form()->statusText().toStdString();
    // The voucher number is the partner kind, the partner number, "/" and the invoice number, e.g.
    // "CUS3/F-100".
    EXPECT_EQ(control("Edit3")->text(), QString(c.type) + "3/F-100");
    EXPECT_EQ(control("Edit123")->text(), "DOC9");
    EXPECT_EQ(control("Edit116")->text(), "spring delivery");
    // The fixture's number format gives a decimal comma and two decimals, so 121 shows as
    // "121,00". The empty side of a row shows blank.
    const QString debit = c.groupDebit ? "121,00" : "";
    const QString credit = c.groupDebit ? "" : "121,00";
    EXPECT_EQ(cell(1, 2)->text(), c.group);
    EXPECT_EQ(cell(1, 1)->text(), "3/F-100");
    EXPECT_EQ(cell(1, 5)->text(), debit);
    EXPECT_EQ(cell(1, 6)->text(), credit);
    EXPECT_FALSE(cell(1, 5)->isEnabled()) << "row 1 is the invoice's own";
    EXPECT_EQ(cell(2, 2)->text(), c.sales);
    // At the 21% "High" rate the gross 121 splits into 100 net and 21 VAT, both booked on the side
    // opposite the partner group.
    EXPECT_EQ(cell(2, c.groupDebit ? 6 : 5)->text(), "100,00");
    EXPECT_EQ(cell(3, 2)->text(), c.vat);
    EXPECT_EQ(cell(3, c.groupDebit ? 6 : 5)->text(), "21,00");
    EXPECT_TRUE(cell(2, 5)->isEnabled());

    // Adding writes the invoice at once, with voucherCreated still false, because only saving the
    // proposed voucher sets the flag.
    std::vector<InvoiceRecord> stored = invoices();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].partnerType, c.type);
    EXPECT_EQ(stored[0].partnerNumber, 3);
    EXPECT_EQ(stored[0].invoiceNumber, "F-100");
    EXPECT_EQ(stored[0].bookingDate, "20240305");
    EXPECT_EQ(stored[0].netDate, "20240313");
    EXPECT_EQ(stored[0].amount, 121);
    EXPECT_FALSE(stored[0].voucherCreated);
    // The user id is the session's last login, set to "CLERK" by the fixture.
    EXPECT_EQ(stored[0].userId, "CLERK");
    // The invoice page keeps the stored invoice locked.
    EXPECT_FALSE(control("Edit7")->isEnabled());
    EXPECT_TRUE(control("Edit17")->isReadOnly());

    ASSERT_TRUE(control<QPushButton>("Button5")->isEnabled());
    // Saving the voucher writes its three rows as three journal lines and marks the stored
    // invoice.
    ASSERT_TRUE(run("OpslaanExecute"));
    EXPECT_EQ(journal().size(), 3u);
    stored = invoices();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored[0].voucherCreated) << "the voucher's save marks its invoice";
  }
}

TEST_F(InvoicePageTest, APrepaymentIsBookedBackAndStartsThePaidAmount) {
  start();
  openFromMenu();
  newInvoiceFor(1);
  typeInvoice("P1", QDate(2024, 3, 5), "121,00", "50");
  // Paid starts at the prepayment, and owing is 121 minus 50, giving 71.
  EXPECT_EQ(control("Edit18")->text(), "50,00");
  EXPECT_EQ(control("Edit57")->text(), "71,00");
  act("AddInvoiceandProposeJournalVoucher1");
  ASSERT_EQ(form()->currentPage(), JournalPage::kVoucherPage);
  // Group debit 121, back 50; sales credit 100, back 41,32; VAT credit 21, back 8,68.
  const std::vector<std::vector<QString>> rows = {{"1300", "121,00", ""}, {"1300", "", "50,00"},
                                                  {"8000", "", "100,00"}, {"8000", "41,32", ""},
                                                  {"1810", "", "21,00"},  {"1810", "8,68", ""}};
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    SCOPED_TRACE(r + 1);
    EXPECT_EQ(cell(r + 1, 2)->text(), rows[static_cast<std::size_t>(r)][0]);
    EXPECT_EQ(cell(r + 1, 5)->text(), rows[static_cast<std::size_t>(r)][1]);
    EXPECT_EQ(cell(r + 1, 6)->text(), rows[static_cast<std::size_t>(r)][2]);
  }
  // Column 1 holds the row's text. In row 1 it is the invoice reference, and the booking-back row
  // carries the test language's prepaid text.
  EXPECT_EQ(cell(2, 1)->text(), "Prepaid");
  ASSERT_EQ(invoices().size(), 1u);
  EXPECT_EQ(invoices()[0].paidAmount, 50);
  EXPECT_EQ(invoices()[0].prepaidAmount, 50);
}

// The existing invoice has the same kind, partner and number as the one typed, so the add must
// fail on the duplicate key.
TEST_F(InvoicePageTest, ADuplicateNewInvoiceIsRefusedInGreenAndNothingIsWritten) {
  start();
  writeInvoices({invoiceRecord("20240305", "CUS", 1, "A1")});
  // A journal with one blank line makes the file exist, so an unwanted write to it would change
  // bytes that are compared.
  writeRecords(journalPath(), std::vector<JournalLineRecord>{JournalLineRecord{}});
  openFromMenu();
  const std::string invoicesBefore = contentsOf(invoicePath());
  const std::string journalBefore = contentsOf(journalPath());
  newInvoiceFor(1);
  typeInvoice("A1", QDate(2024, 3, 5), "50");
  act("AddInvoiceandProposeJournalVoucher1");
  EXPECT_EQ(form()->statusText(), "EXISTS");
  // A duplicate counts as a notice, not an error, and the page stays on the invoice.
  EXPECT_EQ(form()->statusKind(), StatusKind::Notice);
  EXPECT_EQ(form()->currentPage(), JournalPage::kInvoicePage);
  EXPECT_EQ(contentsOf(invoicePath()), invoicesBefore);
  EXPECT_EQ(contentsOf(journalPath()), journalBefore);
  EXPECT_TRUE(control("Edit7")->isEnabled()) << "the invoice stays open for a new number";
}

// If partner number and invoice number were just put together, partner 1 with "23" and partner 12
// with "3" would both read "123". Both must still be stored.
TEST_F(InvoicePageTest, InvoicesWhoseKeyTextsRunTogetherAreBothStored) {
  start();
  openFromMenu();
  newInvoiceFor(1);
  typeInvoice("23", QDate(2024, 3, 5), "10");
  act("AddInvoiceandProposeJournalVoucher1");
  ASSERT_EQ(form()->currentPage(), JournalPage::kVoucherPage) << form()->statusText().toStdString();
  newInvoiceFor(12);
  typeInvoice("3", QDate(2024, 3, 5), "20");
  act("AddInvoiceandProposeJournalVoucher1");
  ASSERT_EQ(form()->currentPage(), JournalPage::kVoucherPage) << form()->statusText().toStdString();
  const std::vector<InvoiceRecord> stored = invoices();
  ASSERT_EQ(stored.size(), 2u);
  std::vector<std::pair<std::int32_t, std::string>> keys;
  for (const InvoiceRecord& r : stored) keys.emplace_back(r.partnerNumber, r.invoiceNumber);
  EXPECT_NE(std::find(keys.begin(), keys.end(), std::make_pair(1, std::string("23"))), keys.end());
  EXPECT_NE(std::find(keys.begin(), keys.end(), std::make_pair(12, std::string("3"))), keys.end());
}

// The partner is chosen first and then removed from the customer file, so the add has to read the
// partner again rather than trust the page.
TEST_F(InvoicePageTest, APartnerThatNoLongerExistsOrAnAmountThatIsNoneIsRefusedAndNothingWritten) {
  start();
  openFromMenu();
  newInvoiceFor(12);
  typeInvoice("G1", QDate(2024, 3, 5), "10");
  // Meanwhile the customer file lost its last partner.
  std::vector<PartnerRecord> customers;
  for (std::int32_t n = 1; n <= 11; ++n) customers.push_back(invoicePartner(n, "CUS"));
  writeRecords(customerPath(), customers);
  act("AddInvoiceandProposeJournalVoucher1");
  EXPECT_EQ(form()->statusKind(), StatusKind::Error);
  // The error text has to name the missing partner's number.
  EXPECT_TRUE(form()->statusText().contains("12")) << form()->statusText().toStdString();
  EXPECT_EQ(form()->currentPage(), JournalPage::kInvoicePage);
  EXPECT_EQ(contentsOf(invoicePath()), "<none>");
  EXPECT_EQ(contentsOf(journalPath()), "<none>");

  newInvoiceFor(2);
  typeInvoice("G2", QDate(2024, 3, 5), "10");
  // The amount is replaced without leaving the edit, so the unparsable "1-2" reaches the add as
  // typed.
  control("Edit17")->setText("1-2");
  act("AddInvoiceandProposeJournalVoucher1");
  EXPECT_EQ(form()->statusKind(), StatusKind::Error);
  EXPECT_FALSE(form()->statusText().isEmpty());
  EXPECT_EQ(contentsOf(invoicePath()), "<none>");
}

// With closed set, periods 1 and 2 are closed and the first open date is 1 March.
TEST_F(InvoicePageTest, AnInvoiceBookedInAClosedPeriodIsRefused) {
  start(/*closed=*/true);
  writeInvoices({invoiceRecord("20240210", "CUS", 2, "OLD")});
  openFromMenu();
  const std::string before = contentsOf(invoicePath());
  selectListed("OLD");
  ASSERT_EQ(form()->currentPage(), JournalPage::kInvoicePage);
  EXPECT_EQ(control<QDateEdit>("DateTimePicker4")->date(), QDate(2024, 2, 10))
      << "a loaded invoice shows its own booking date";
  // Loading an old invoice does not raise the closed-period error. Only the attempt to store it
  // does.
  EXPECT_TRUE(form()->statusText().isEmpty()) << form()->statusText().toStdString();
  control("Edit17")->setText("99");
  act("AddInvoiceandProposeJournalVoucher1");
  EXPECT_EQ(form()->statusText(), "CLOSED");
  EXPECT_EQ(form()->statusKind(), StatusKind::Error);
  // The refused invoice file keeps its bytes, and no journal file is created.
  EXPECT_EQ(contentsOf(invoicePath()), before);
  EXPECT_EQ(contentsOf(journalPath()), "<none>");
}

// First an invoice gets a saved voucher. Then the same action must open that voucher instead of
// proposing a new one.
TEST_F(InvoicePageTest, AnInvoiceWithItsVoucherOpensItOrLearnsItHasNone) {
  start();
  openFromMenu();
  newInvoiceFor(4);
  typeInvoice("V1", QDate(2024, 3, 5), "121");
  act("AddInvoiceandProposeJournalVoucher1");
  ASSERT_TRUE(run("OpslaanExecute"));
  ASSERT_TRUE(invoices().at(0).voucherCreated);

  selectListed("V1");
  EXPECT_TRUE(control<QCheckBox>("CheckBox1")->isChecked());
  EXPECT_EQ(control<QPushButton>("Button9")->text(), "SHOW JV");
  EXPECT_TRUE(control("Edit17")->isReadOnly()) << "an invoice with a voucher has fixed amounts";
  // Button19 is the delete button used in the delete tests. It stays hidden for an invoice that
  // has a voucher.
  EXPECT_TRUE(control<QPushButton>("Button19")->isHidden());
  const std::string before = contentsOf(invoicePath());
  act("AddInvoiceandProposeJournalVoucher1");
  ASSERT_EQ(form()->currentPage(), JournalPage::kVoucherPage);
  EXPECT_EQ(control("Edit3")->text(), "CUS4/V1");
  EXPECT_EQ(control<QPushButton>("Button5")->text(), "CHANGE");
  // Opening the existing voucher must not rewrite the invoice file.
  EXPECT_EQ(contentsOf(invoicePath()), before);

  // Its voucher gone behind the form's back: the page unticks it.
  std::filesystem::remove(journalPath());
  selectListed("V1");
  act("AddInvoiceandProposeJournalVoucher1");
  // When the journal no longer holds the voucher, the page reports it, clears the tick and offers
  // a proposal again.
  EXPECT_EQ(form()->statusText(), "NOT FOUND");
  EXPECT_EQ(form()->currentPage(), JournalPage::kInvoicePage);
  EXPECT_FALSE(control<QCheckBox>("CheckBox1")->isChecked());
  EXPECT_EQ(control<QPushButton>("Button9")->text(), "PROPOSE");
}

// --- dates, book period and amounts ------------------------------------------------------------

TEST_F(InvoicePageTest, TheBookPeriodMovesTheBookingDateIntoItAndRefusesAClosedDate) {
  // With periods 1 and 2 closed, the period choice starts at period 3 and the booking date cannot
  // go before 1 March.
  start(/*closed=*/true);
  openFromMenu();
  auto* period = control<QComboBox>("ComboBox5");
  auto* booking = control<QDateEdit>("DateTimePicker4");
  auto* invoiceDate = control<QDateEdit>("DateTimePicker3");
  ASSERT_EQ(period->count(), 4);
  // Index 0 is the blank entry meaning no book period, which leaves the booking date free.
  EXPECT_EQ(period->itemText(0), "");
  EXPECT_EQ(period->itemText(1), "03/12");
  EXPECT_EQ(period->itemText(2), "04/12");
  EXPECT_EQ(period->itemText(3), "05/12");
  EXPECT_EQ(period->currentIndex(), 1) << "the current period when the form opens";
  EXPECT_EQ(booking->minimumDate(), QDate(2024, 3, 1));

  struct Case {
    const char* name;
    int period;
    QDate invoiceDate;
    QDate booked;
    bool editable;
  };
  // A date before the chosen period moves to its first day, and a date after it moves to its last
  // day. With no period the booking date follows the invoice date and stays editable.
  const Case cases[] = {
      {"inside period 3: unchanged", 1, QDate(2024, 3, 20), QDate(2024, 3, 20), false},
      {"early date into period 5", 3, QDate(2024, 3, 20), QDate(2024, 5, 1), false},
      {"late date into period 4", 2, QDate(2024, 6, 20), QDate(2024, 4, 30), false},
      {"no period: the invoice date", 0, QDate(2024, 6, 20), QDate(2024, 6, 20), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    period->setCurrentIndex(c.period);
    invoiceDate->setDate(c.invoiceDate);
    EXPECT_EQ(booking->date(), c.booked);
    EXPECT_EQ(booking->isEnabled(), c.editable);
    EXPECT_TRUE(form()->statusText().isEmpty());
  }

  // A date in the closed periods is not taken.
  period->setCurrentIndex(0);
  // A valid open date is set first, so the rejected date below has a known earlier value that must
  // be kept.
  invoiceDate->setDate(QDate(2024, 4, 2));
  invoiceDate->setDate(QDate(2024, 2, 15));
  // 15 February lies in closed period 2, so the booking date stays on 2 April and an error is
  // shown.
  EXPECT_EQ(booking->date(), QDate(2024, 4, 2));
  EXPECT_EQ(form()->statusText(), "CLOSED");
  EXPECT_EQ(form()->statusKind(), StatusKind::Error);
}

TEST_F(InvoicePageTest, LeavingAnAmountNormalizesItAndSetsPaidAndOwing) {
  start();
  // L1 belongs to partner 2, with 80 of its 200 already paid. It is used only after the
  // new-invoice checks.
  writeInvoices({invoiceRecord("20240305", "CUS", 2, "L1", 200, /*paid=*/80)});
  openFromMenu();
  newInvoiceFor(1);
  control("Edit17")->setText("121");
  leave("Edit17");
  control("Edit124")->setText("50,5");
  leave("Edit124");
  EXPECT_EQ(control("Edit17")->text(), "121,00");
  EXPECT_EQ(control("Edit124")->text(), "50,50");
  EXPECT_EQ(control("Edit18")->text(), "50,50") << "a new invoice: paid is the prepayment";
  // Owing is 121 minus the 50,50 paid, which gives 70,50.
  EXPECT_EQ(control("Edit57")->text(), "70,50");
  EXPECT_TRUE(control("Edit18")->isReadOnly());
  EXPECT_TRUE(control("Edit57")->isReadOnly());

  // A loaded invoice keeps what was paid since: 80 paid, then 30 more prepaid.
  selectListed("L1");
  control("Edit124")->setText("30");
  leave("Edit124");
  // 80 already paid plus 30 prepaid makes 110, and 200 minus 110 leaves 90 owing.
  EXPECT_EQ(control("Edit18")->text(), "110,00");
  EXPECT_EQ(control("Edit57")->text(), "90,00");
}

TEST_F(InvoicePageTest, AddPlusJvNeedsAnInvoiceNumberAndAPartner) {
  start();
  openFromMenu();
  act("NewInvoice2");
  auto* add = control<QPushButton>("Button9");
  // Button9 stays disabled until the page has both an invoice number and a partner.
  EXPECT_FALSE(add->isEnabled());
  control("Edit7")->setText("N1");
  EXPECT_FALSE(add->isEnabled()) << "no partner yet";
  control("Edit4")->setText("Name-05");
  act("zoekpartner");
  EXPECT_TRUE(add->isEnabled());
  control("Edit7")->clear();
  EXPECT_FALSE(add->isEnabled());
  control("Edit7")->setText("N1");
  EXPECT_TRUE(add->isEnabled());
}

TEST_F(InvoicePageTest, AKeyThatFitsSeveralPartnersIsChosenOnThePartnerList) {
  start();
  openFromMenu();
  act("NewInvoice2");
  // "Name-1" is in the names of partners 10, 11 and 12.
  control("Edit4")->setText("Name-1");
  // Pressing return in the search edit starts the same search as the action does.
  emit control("Edit4")->returnPressed();
  harness_.processEvents();
  ASSERT_EQ(form()->currentPage(), JournalPage::kPartnerListPage);
  // No partner is set while the choice is still open on the list.
  EXPECT_TRUE(control("Edit20")->text().isEmpty());
  auto* grid = control<QTableWidget>("StringGrid4");
  int row11 = -1;
  // Every column is searched, so the test does not depend on which column shows the name.
  for (int row = 0; row < grid->rowCount(); ++row)
    for (int column = 0; column < grid->columnCount(); ++column)
      if (grid->item(row, column) && grid->item(row, column)->text() == "Name-11") row11 = row;
  ASSERT_GE(row11, 0);
  grid->setCurrentCell(row11, 1);
  control<QPushButton>("Button11")->click();
  harness_.processEvents();
  EXPECT_EQ(form()->currentPage(), JournalPage::kInvoicePage);
  EXPECT_EQ(control("Edit20")->text(), "11");
  EXPECT_EQ(control("Edit27")->text(), "Name-11");
  // Choosing the partner applies its 30 net days to the due date.
  EXPECT_EQ(control<QDateEdit>("DateTimePicker6")->date(),
            control<QDateEdit>("DateTimePicker3")->date().addDays(30));
}

TEST_F(InvoicePageTest, TheCopyButtonFillsAnEmptyEntryNumberOnly) {
  start();
  openFromMenu();
  act("NewInvoice2");
  control("Edit7")->setText("INV-7");
  control<QToolButton>("SpeedButton3")->click();
  EXPECT_EQ(control("Edit87")->text(), "INV-7");
  control("Edit7")->setText("INV-8");
  control<QToolButton>("SpeedButton3")->click();
  // The entry number already holds "INV-7", so the second click leaves it alone.
  EXPECT_EQ(control("Edit87")->text(), "INV-7");
}

// --- delete and cancel ---------------------------------------------------------------------------

TEST_F(InvoicePageTest, DeleteRemovesExactlyThatInvoice) {
  start();
  const std::vector<InvoiceRecord> three = {invoiceRecord("20240301", "CUS", 1, "D1"),
                                            invoiceRecord("20240302", "CUS", 1, "D2"),
                                            invoiceRecord("20240303", "CUS", 1, "D3")};
  writeInvoices(three);
  openFromMenu();
  selectListed("D2");
  ASSERT_FALSE(control<QPushButton>("Button19")->isHidden());
  act("Delete2");
  // Only D2 disappears. D1 and D3 keep their order and their encoded bytes.
  EXPECT_EQ(contentsOf(invoicePath()), fileOf(std::vector<InvoiceRecord>{three[0], three[2]}));
  EXPECT_EQ(form()->currentPage(), JournalPage::kVoucherPage);
  // After a delete the page is left and its fields are cleared.
  EXPECT_TRUE(control("Edit7")->text().isEmpty());
}

TEST_F(InvoicePageTest, DeleteLooksAgainAtWhatIsPaidWhenItDeletes) {
  start();
  writeInvoices({invoiceRecord("20240301", "CUS", 1, "D1")});
  openFromMenu();
  selectListed("D1");
  ASSERT_FALSE(control<QPushButton>("Button19")->isHidden());
  // A payment settled part of it since it was listed.
  writeInvoices({invoiceRecord("20240301", "CUS", 1, "D1", 121, /*paid=*/10)});
  const std::string before = contentsOf(invoicePath());
  act("Delete2");
  // A partly paid invoice is not deleted, and the file keeps its bytes.
  EXPECT_EQ(contentsOf(invoicePath()), before);
  EXPECT_EQ(form()->statusKind(), StatusKind::Error);
  EXPECT_EQ(form()->currentPage(), JournalPage::kInvoicePage);
}

TEST_F(InvoicePageTest, CancelClearsAndUnlocksThePage) {
  start();
  writeInvoices({invoiceRecord("20240305", "CUS", 2, "C1")});
  openFromMenu();
  selectListed("C1");
  ASSERT_FALSE(control("Edit7")->isEnabled());
  act("Cancel5");
  EXPECT_EQ(form()->currentPage(), JournalPage::kVoucherPage);
  for (const char* edit : {"Edit4", "Edit20", "Edit27", "Edit28", "Edit7", "Edit87", "Edit19"}) {
    SCOPED_TRACE(edit);
    EXPECT_TRUE(control(edit)->text().isEmpty());
  }
  // Amount edits return to "0" rather than empty.
  for (const char* edit : {"Edit17", "Edit124", "Edit18"}) EXPECT_EQ(control(edit)->text(), "0");
  EXPECT_TRUE(control("Edit7")->isEnabled());
  EXPECT_FALSE(control("Edit17")->isReadOnly());
  // A cancel also drops the book period, so the booking date is free again.
  EXPECT_EQ(control<QComboBox>("ComboBox5")->currentIndex(), 0);
  EXPECT_TRUE(control<QDateEdit>("DateTimePicker4")->isEnabled());
  EXPECT_TRUE(control<QPushButton>("Button19")->isHidden());
}

// --- the way back from a voucher -----------------------------------------------------------------

TEST_F(InvoicePageTest, TheJumpFromAnInvoiceVoucherLoadsItsInvoice) {
  start();
  // A J1 for partner 6 dated 5 March is already on file. The jump must find the 6 March invoice
  // that this voucher belongs to.
  writeInvoices({invoiceRecord("20240305", "CUS", 6, "J1")});
  openFromMenu();
  newInvoiceFor(6);
  typeInvoice("J1", QDate(2024, 3, 6), "242");
  act("AddInvoiceandProposeJournalVoucher1");
  ASSERT_TRUE(run("OpslaanExecute"));
  // The voucher read back from the journal leads to its own invoice, not the one of 5 March.
  ASSERT_TRUE(run("leeslaatsterecordExecute"));
  ASSERT_EQ(control("Edit3")->text(), "CUS6/J1");
  // Button23 is the voucher page's jump back to the invoice.
  control<QPushButton>("Button23")->click();
  harness_.processEvents();
  ASSERT_EQ(form()->currentPage(), JournalPage::kInvoicePage);
  EXPECT_EQ(control("Edit7")->text(), "J1");
  EXPECT_EQ(control<QDateEdit>("DateTimePicker4")->date(), QDate(2024, 3, 6));
  EXPECT_EQ(control("Edit17")->text(), "242,00");
  // The loaded invoice shows its own date, its amount of 242 and a ticked voucher box.
  EXPECT_TRUE(control<QCheckBox>("CheckBox1")->isChecked());
  EXPECT_EQ(control("Edit27")->text(), "Name-06");
}

TEST_F(InvoicePageTest, ANewPartnerMadeInThePartnerFormBecomesTheInvoicesPartner) {
  start();
  openFromMenu();
  act("NewInvoice2");
  // The partner form opens from the invoice page and brings its new partner back.
  act("aanroeppartner");
  Form* partners = harness_.form("Tpartners2");
  ASSERT_TRUE(partners->isVisible());
  auto* kind = harness_.control<QComboBox>("Tpartners2", "ComboBox1");
  // Button4Click starts a new partner. Its kind combo is then locked to the invoice's kind.
  ASSERT_TRUE(harness_.run("Tpartners2", "Button4Click"));
  EXPECT_FALSE(kind->isEnabled()) << "the kind is the invoice's";
  harness_.control<QLineEdit>("Tpartners2", "Edit1")->setText("Newcomer");
  // Accounts are typed as the number followed by the caption in braces.
  harness_.control<QComboBox>("Tpartners2", "Edit34")->setEditText("1300{Debtors}");
  harness_.control<QComboBox>("Tpartners2", "Edit35")->setEditText("8000{Sales}");
  ASSERT_TRUE(harness_.run("Tpartners2", "SavepartnerExecute"));
  // Saving adds partner 13 to the twelve customers written by start().
  ASSERT_EQ(recordsIn<PartnerRecord>("customer.vlt").size(), 13u)
      << partners->statusText().toStdString();
  ASSERT_TRUE(harness_.run("Tpartners2", "AfsluitenExecute"));
  harness_.processEvents();
  EXPECT_EQ(form()->currentPage(), JournalPage::kInvoicePage);
  // Closing the partner form returns to the invoice page with the new partner's number and name
  // filled in.
  EXPECT_EQ(control("Edit20")->text(), "13");
  EXPECT_EQ(control("Edit27")->text(), "Newcomer");
}

}  // namespace
}  // namespace tallymoor::testing
