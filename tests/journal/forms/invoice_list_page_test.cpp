/*
 * Drives the invoice list page of the journalizing form through the fixture, which writes invoice
 * records, opens the form and works its controls by name. The tests check how the filter
 * checkboxes combine and sort newest first. They also check that the list pages by a hundred rows,
 * what an empty search reports and what Cancel resets. Last, they check how selecting a row loads
 * the invoice page with its fields locked and its delete button shown or hidden.
 */
#include "journal/forms/invoice_list_page.h"

#include <gtest/gtest.h>

#include <QToolButton>

#include "journal/forms/invoice_page_fixture.h"

namespace tallymoor::testing {
namespace {

TEST_F(InvoicePageTest, TheListFiltersNewestFirst) {
  start();
  // Owing without voucher, paid with voucher, owing with voucher, paid without voucher.
  writeInvoices({invoiceRecord("20240301", "CUS", 1, "OWE", 100, 0),
                 invoiceRecord("20240302", "CUS", 1, "DONE", 100, 100, true),
                 invoiceRecord("20240303", "CUS", 2, "OWEJV", 100, 40, true),
                 invoiceRecord("20240304", "VEN", 1, "PAIDNOJV", 100, 100, false, "E7")});
  openFromMenu();
  struct Case {
    const char* name;
    bool owing, withoutVoucher, all, byEntry, byPartner;
    std::vector<QString> listed;
  };
  // Owing and without voucher each add the invoices they match, and the partner filter narrows the
  // list to customer 1. That is why the vendor's PAIDNOJV drops out of "all of customer 1". The
  // list is ordered newest date first: 0304, 0303, 0302, 0301.
  const Case cases[] = {
      {"owing", true, false, false, false, false, {"OWEJV", "OWE"}},
      {"without voucher", false, true, false, false, false, {"PAIDNOJV", "OWE"}},
      {"owing or without voucher", true, true, false, false, false, {"PAIDNOJV", "OWEJV", "OWE"}},
      {"all", false, false, true, false, false, {"PAIDNOJV", "OWEJV", "DONE", "OWE"}},
      {"entry number", false, false, false, true, false, {"PAIDNOJV"}},
      {"all of customer 1", false, false, true, false, true, {"DONE", "OWE"}},
      {"owing of customer 1", true, false, false, false, true, {"OWE"}},
  };
  // Customer 1 chosen for the partner filter.
  control<QComboBox>("ComboBox3")->setCurrentIndex(0);
  act("NewInvoice2");
  control("Edit4")->setText("Name-01");
  act("zoekpartner");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    control<QCheckBox>("CheckBox3")->setChecked(c.owing);
    control<QCheckBox>("CheckBox4")->setChecked(c.withoutVoucher);
    control<QCheckBox>("CheckBox5")->setChecked(c.all);
    control<QCheckBox>("CheckBox10")->setChecked(c.byEntry);
    // The entry number is set on every pass, but it only narrows the list where CheckBox10 is
    // ticked, as the cases without it show.
    control("Edit97")->setText("E7");
    control<QCheckBox>("CheckBox6")->setChecked(c.byPartner);
    act("SearchInvoice1");
    EXPECT_EQ(listedNumbers(), c.listed);
    EXPECT_TRUE(control<QPushButton>("Button13")->isEnabled());
  }
  // The columns of a row.
  control<QCheckBox>("CheckBox6")->setChecked(false);
  // CheckBox3 stays ticked from the last case. PAIDNOJV, the newest invoice and the only one with
  // entry E7, is expected in row 0.
  control<QCheckBox>("CheckBox10")->setChecked(true);
  control<QCheckBox>("CheckBox5")->setChecked(false);
  act("SearchInvoice1");
  auto* grid = control<QTableWidget>("StringGrid2");
  ASSERT_EQ(grid->columnCount(), 14);
  const QStringList row = {
      "04-03-2024", "Vendor",     "1",          "PAIDNOJV",      "E7", "", "", "04-03-2024",
      "false",      "04-03-2024", "04-03-2024", "memo PAIDNOJV", "",   ""};
  // Columns 6 and 13 are left out. The amount columns 5 and 12 are only checked for containing the
  // figure, not for their exact text.
  for (int column : {0, 1, 2, 3, 4, 7, 8, 9, 10, 11})
    EXPECT_EQ(grid->item(0, column)->text(), row[column]) << "column " << column;
  EXPECT_TRUE(grid->item(0, 5)->text().contains("100,00"));
  EXPECT_TRUE(grid->item(0, 12)->text().contains("0,00"));
}

TEST_F(InvoicePageTest, TheListPagesByAHundredAndSaysWhenNothingMatches) {
  start();
  std::vector<InvoiceRecord> many;
  // Padding to three digits (7 gives N007) makes the numbers sort in loop order. All invoices
  // share one date, and the first page starts at N204.
  for (int i = 0; i < 205; ++i)
    many.push_back(invoiceRecord("20240305", "CUS", 1,
                                 QString("N%1").arg(i, 3, 10, QChar('0')).toStdString()));
  writeInvoices(many);
  openFromMenu();
  // Opening the list ticks owing and without voucher, and the 205 records are searched with that
  // filter.
  act("SelectInvoice2");
  ASSERT_EQ(form()->currentPage(), JournalPage::kInvoiceListPage);
  EXPECT_TRUE(control<QCheckBox>("CheckBox3")->isChecked());
  EXPECT_TRUE(control<QCheckBox>("CheckBox4")->isChecked());
  act("SearchInvoice1");
  auto* back = control<QPushButton>("BitBtn5");
  auto* forward = control<QPushButton>("BitBtn6");
  struct Step {
    const char* name;
    QPushButton* press;
    std::size_t rows;
    QString first;
    bool backShown, forwardShown;
  };
  // 205 rows in pages of 100 run N204 to N105, then N104 to N005, then the last five from N004.
  // Back is hidden on the first page, and forward is hidden on the last.
  const Step steps[] = {
      {"first page", nullptr, 100, "N204", false, true},
      {"second page", forward, 100, "N104", true, true},
      {"last page", forward, 5, "N004", true, false},
      {"back to the second", back, 100, "N104", true, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.press) s.press->click();
    // Events are processed so the form has handled the click before its rows and buttons are read.
    harness_.processEvents();
    const std::vector<QString> listed = listedNumbers();
    ASSERT_EQ(listed.size(), s.rows);
    EXPECT_EQ(listed.front(), s.first);
    EXPECT_EQ(back->isVisible(), s.backShown);
    EXPECT_EQ(forward->isVisible(), s.forwardShown);
  }

  control<QCheckBox>("CheckBox3")->setChecked(false);
  control<QCheckBox>("CheckBox4")->setChecked(false);
  control<QCheckBox>("CheckBox10")->setChecked(true);
  control("Edit97")->setText("ZZ");
  act("SearchInvoice1");
  EXPECT_EQ(form()->statusText(), "NOTHING");
  EXPECT_EQ(form()->statusKind(), StatusKind::Notice);
  EXPECT_FALSE(control<QPushButton>("Button13")->isEnabled());

  // Cancel returns to the voucher page, unticks the entry filter and cuts the list back to a
  // single row.
  act("Cancel6");
  EXPECT_EQ(form()->currentPage(), JournalPage::kVoucherPage);
  EXPECT_FALSE(control<QCheckBox>("CheckBox10")->isChecked());
  EXPECT_EQ(control<QTableWidget>("StringGrid2")->rowCount(), 1);
}

TEST_F(InvoicePageTest, SelectRowLoadsTheInvoiceWithItsLocksAndDelete) {
  start();
  writeInvoices({invoiceRecord("20240305", "CUS", 7, "FREE", 121, 0),
                 invoiceRecord("20240405", "VEN", 8, "BOOKED", 121, 0, true),
                 invoiceRecord("20240505", "CUS", 9, "PART", 121, 20)});
  openFromMenu();
  struct Case {
    const char* name;
    QString number;
    QString partnerName;
    QString kind;
    QString period;
    bool amountsFixed;
    bool deleteShown;
  };
  // Amounts are read-only for BOOKED, which has its voucher, and stay editable for the other two.
  // Delete shows for FREE, which has neither voucher nor payment, and is hidden for BOOKED and for
  // PART with its 20 paid. The period is the invoice month out of 12, so 20240305 gives 03/12.
  const Case cases[] = {
      {"open invoice", "FREE", "Name-07", "Customer", "03/12", false, true},
      {"with its voucher", "BOOKED", "Name-08", "Vendor", "04/12", true, false},
      {"partly paid", "PART", "Name-09", "Customer", "05/12", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    selectListed(c.number);
    ASSERT_EQ(form()->currentPage(), JournalPage::kInvoicePage);
    EXPECT_EQ(control("Edit7")->text(), c.number);
    EXPECT_EQ(control("Edit27")->text(), c.partnerName) << "the partner chosen by its number";
    EXPECT_EQ(control<QComboBox>("ComboBox3")->currentText(), c.kind);
    EXPECT_EQ(control<QComboBox>("ComboBox5")->currentText(), c.period);
    EXPECT_EQ(control("Edit17")->text(), "121,00");
    // These fields are disabled for all three invoices, whatever their state.
    for (const char* locked :
         {"Edit4", "Edit7", "Edit87", "DateTimePicker3", "DateTimePicker4", "ComboBox5"}) {
      SCOPED_TRACE(locked);
      EXPECT_FALSE(control<QWidget>(locked)->isEnabled());
    }
    EXPECT_EQ(control("Edit17")->isReadOnly(), c.amountsFixed);
    EXPECT_EQ(control("Edit124")->isReadOnly(), c.amountsFixed);
    EXPECT_EQ(control("Edit19")->isReadOnly(), c.amountsFixed);
    EXPECT_EQ(!control<QPushButton>("Button19")->isHidden(), c.deleteShown);
    EXPECT_TRUE(control<QPushButton>("Button9")->isEnabled());
  }
}

}  // namespace
}  // namespace tallymoor::testing
