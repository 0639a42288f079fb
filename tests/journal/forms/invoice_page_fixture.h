#pragma once
// The journalizing form opened on a chart, partners of both kinds and a book year 2024 of 12
// monthly periods, for the tests of the invoice and invoice list pages.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "administrations/admin_settings.h"
#include "journal/forms/journal_form.h"
#include "journal/forms/journal_form_fixture.h"
#include "record-store/clock.h"
#include "record-store/number_format.h"
#include "record-store/record_store.h"
#include "records/gl_account_record.h"
#include "records/invoice_record.h"
#include "records/journal_line_record.h"
#include "records/partner_record.h"
#include "startup/forms/caption_routine.h"
#include "startup/language_text_numbers.h"
#include "startup/session.h"
#include "support/program_harness.h"
#include "support/record_file_contents.h"
#include "support/test_language.h"

namespace tallymoor::testing {

inline const std::map<int, std::string> kInvoiceTestTexts = {
    {0, "Testing"},
    {kTextAdd, "ADD"},
    {kTextChange, "CHANGE"},
    {kTextEntryExists, "EXISTS"},
    {kTextVoucherNotFound, "NOT FOUND"},
    {kTextNothingFound, "NOTHING"},
    {kTextCustomer, "Customer"},
    {kTextVendor, "Vendor"},
    {kTextInvoice, "INVOICE"},
    {kTextPayment, "PAYMENT"},
    {kTextProposeVoucher, "PROPOSE"},
    {kTextShowVoucher, "SHOW JV"},
    {kTextClosedPeriod, "CLOSED"},
    {kTextPrepaid, "Prepaid"},
};

// Partner `number` of a kind ("CUS" or "VEN"), named "Name-NN", with its accounts and terms.
inline PartnerRecord invoicePartner(std::int32_t number, const std::string& type) {
  PartnerRecord p;
  p.ourNumber = number;
  p.name = (number < 10 ? "Name-0" : "Name-") + std::to_string(number);
  p.relationshipType = type;
  p.address = "Main street " + std::to_string(number);
  p.town = "Springfield";
  const bool sales = type == "CUS";
  p.partnerGroup = sales ? "1300" : "1600";
  p.salesCostGroups[0] = sales ? "8000" : "4000";
  p.vatGroup1 = sales ? "1810" : "1510";
  p.discountDays = 8;
  p.netDays = 30;
  return p;
}

inline InvoiceRecord invoiceRecord(const std::string& bookingDate, const std::string& type,
                                   std::int32_t partner, const std::string& number,
                                   double amount = 121, double paid = 0, bool voucher = false,
                                   const std::string& entry = {}) {
  InvoiceRecord r;
  r.invoiceDate = bookingDate;
  r.invoiceNumber = number;
  r.partnerType = type;
  r.partnerNumber = partner;
  r.entryNumber = entry;
  r.netDate = bookingDate;
  r.dueDate = bookingDate;
  r.bookingDate = bookingDate;
  r.amount = amount;
  r.paidAmount = paid;
  r.memo = "memo " + number;
  r.voucherCreated = voucher;
  return r;
}

// The book year 2024 in 12 months, period 3 current; with `closed` periods 1 and 2 are closed
// (the first open date is 1 March 2024).
inline AdminSettingsRecord settings2024(bool closed) {
  AdminSettingsRecord s = defaultSettings();
  s.startDate = "20240101";
  s.endDate = "20241231";
  s.periodCount = 12;
  for (int m = 1; m <= 12; ++m)
    s.periodStarts[static_cast<std::size_t>(m - 1)] =
        "2024" + std::string(m < 10 ? "0" : "") + std::to_string(m) + "01";
  s.periodStarts[12] = "20250101";
  s.currentPeriod = "03/12";
  s.lastClosedPeriod = closed ? "02/12" : "";
  return s;
}

class InvoicePageTest : public JournalFormFixture {
 protected:
  // The program started, 12 customers and 12 vendors, the chart, the 2024 settings.
  void start(bool closed = false) {
    JournalFormFixture::start(
        kInvoiceTestTexts, {glAccount("1000", "Bank"), glAccount("1300", "Debtors"),
                            glAccount("1510", "VAT paid", "High"), glAccount("1600", "Creditors"),
                            glAccount("1810", "VAT due", "High"), glAccount("4000", "Purchases"),
                            glAccount("8000", "Sales")});
    session().systemParameters.taxGroup1 = {TaxRate{"High", 21}, TaxRate{}, TaxRate{}};
    std::vector<PartnerRecord> customers, vendors;
    for (std::int32_t n = 1; n <= 12; ++n) {
      customers.push_back(invoicePartner(n, "CUS"));
      vendors.push_back(invoicePartner(n, "VEN"));
    }
    writeRecords(customerPath(), customers);
    writeRecords(directory() + "supplier.vlt", vendors);
    currentSettings() = settings2024(closed);
  }

  // Runs a page's action (menu item or action list entry) by its name.
  void act(const char* action) { ASSERT_TRUE(run(action)) << action; }
  // Leaves an amount edit as a person tabbing on does.
  void leave(const char* edit) {
    emit control(edit)->editingFinished();
    harness_.processEvents();
  }

  std::string invoicePath() { return directory() + "invsum.vlt"; }
  std::string customerPath() { return directory() + "customer.vlt"; }
  std::string contentsOf(const std::string& path) {
    return std::filesystem::exists(path) ? readFile(path) : std::string("<none>");
  }
  std::vector<InvoiceRecord> invoices() { return recordsIn<InvoiceRecord>("invsum.vlt"); }
  void writeInvoices(const std::vector<InvoiceRecord>& records) {
    writeRecords(invoicePath(), records);
  }

  // A new invoice of kind `vendor` for partner "Name-NN", chosen by its search key.
  void newInvoiceFor(std::int32_t partner, bool vendor = false) {
    control<QComboBox>("ComboBox3")->setCurrentIndex(vendor ? 1 : 0);
    act("NewInvoice2");
    control("Edit4")->setText(QString("Name-%1").arg(partner, 2, 10, QChar('0')));
    act("zoekpartner");
  }
  // The invoice's number, date (booked on it: no book period) and amounts.
  void typeInvoice(const QString& number, const QDate& date, const QString& amount,
                   const QString& prepaid = "0") {
    control<QComboBox>("ComboBox5")->setCurrentIndex(0);
    control<QDateEdit>("DateTimePicker3")->setDate(date);
    control("Edit7")->setText(number);
    control("Edit17")->setText(amount);
    leave("Edit17");
    control("Edit124")->setText(prepaid);
    leave("Edit124");
  }
  // The list of every invoice, and the row showing invoice `number` selected.
  void selectListed(const QString& number) {
    act("SelectInvoice2");
    control<QCheckBox>("CheckBox3")->setChecked(false);
    control<QCheckBox>("CheckBox4")->setChecked(false);
    control<QCheckBox>("CheckBox5")->setChecked(true);
    act("SearchInvoice1");
    auto* grid = control<QTableWidget>("StringGrid2");
    for (int row = 0; row < grid->rowCount(); ++row)
      if (grid->item(row, 3) && grid->item(row, 3)->text() == number) {
        grid->setCurrentCell(row, 0);
        act("Selectrow3");
        return;
      }
    ADD_FAILURE() << "invoice " << number.toStdString() << " is not listed";
  }
  std::vector<QString> listedNumbers() {
    std::vector<QString> numbers;
    auto* grid = control<QTableWidget>("StringGrid2");
    for (int row = 0; row < grid->rowCount(); ++row)
      if (grid->item(row, 3)) numbers.push_back(grid->item(row, 3)->text());
    return numbers;
  }
};

}  // namespace tallymoor::testing
