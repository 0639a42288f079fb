// The payment page and the payment list of the journalizing form, driven as a person does:
// a payment typed, its partner searched, open invoices ticked, "Add + JV", the proposed
// voucher saved on page 0; payments found in the list and loaded again.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "administrations/admin_settings.h"
#include "documents/document_fixture.h"
#include "journal/forms/journal_form.h"
#include "journal/forms/journal_form_fixture.h"
#include "record-store/clock.h"
#include "record-store/number_format.h"
#include "record-store/record_store.h"
#include "records/gl_account_record.h"
#include "records/invoice_record.h"
#include "records/journal_line_record.h"
#include "records/partner_record.h"
#include "records/payment_record.h"
#include "startup/forms/caption_routine.h"
#include "startup/language_text_numbers.h"
#include "startup/session.h"
#include "support/program_harness.h"
#include "support/record_file_contents.h"
#include "support/test_language.h"

namespace tallymoor {
namespace {

using testing::languageOf;
using testing::ProgramHarness;

// Texts keyed by language text number. Status lines, button captions and list headers are compared
// with these values, so Button15 reading PROPOSE or SHOW JV tells whether the loaded payment
// already has a voucher.
const std::map<int, std::string> kTestTexts = {
    {0, "Testing"},
    {kTextAdd, "ADD"},
    {kTextChange, "CHANGE"},
    {kTextCustomer, "Customer"},
    {kTextVendor, "Vendor"},
    {kTextOtherReceipt, "Other receipt"},
    {kTextOtherPayment, "Other payment"},
    {kTextInvoice, "INVOICE"},
    {kTextPayment, "PAYMENT"},
    {kTextProposeVoucher, "PROPOSE"},
    {kTextShowVoucher, "SHOW JV"},
    {kTextNothingFound, "NOTHING"},
    {kTextClosedPeriod, "CLOSED"},
    {kTextVoucherNotFound, "NOT FOUND"},
    {kTextDate, "DATE"},
    {kTextInvoiceMemo, "MEMO"},
    {kTextJvCreated, "JV"},
};

// The timestamp a stored payment is expected to carry; the save test compares the stored record's
// timestamp with it.
constexpr const char* kStamp = "05-06-2024 10:11:12";

// The places of the kinds in the kind list ComboBox6.
constexpr int kCustomer = 0, kVendor = 1, kOtherReceipt = 2, kOtherPayment = 3;

// A chart account. bankBook marks it as a cash or bank book, and only marked accounts are offered
// in ComboBox4 as the book a payment goes through.
GlAccountRecord account(const std::string& number, const std::string& caption,
                        bool bankBook = false) {
  GlAccountRecord a;
  a.number = number;
  a.caption = caption;
  a.cashBankBook = bankBook;
  return a;
}

// Eight accounts in number order. Only 1000 Bank and 1100 Cash can be books, and with
// withBankBooks false none is, which leaves the payment page without a book.
std::vector<GlAccountRecord> chart(bool withBankBooks = true) {
  return {account("1000", "Bank", withBankBooks),
          account("1100", "Cash", withBankBooks),
          account("1300", "Debtors"),
          account("1600", "Creditors"),
          account("1810", "VAT high"),
          account("4000", "Rent"),
          account("7300", "Cash discount"),
          account("8000", "Sales")};
}

// The partner group is the debtors account 1300 for a customer and the creditors account 1600 for
// any other kind. The proposed voucher's partner row uses it, so a customer payment credits 1300
// and a supplier payment debits 1600.
PartnerRecord partner(const std::string& name, std::int32_t number, const std::string& kind,
                      const std::string& bankAccount) {
  PartnerRecord p;
  p.name = name;
  p.ourNumber = number;
  p.relationshipType = kind;
  // Address and town make up the shown address, e.g. "1 Avery Road, Eastwick".
  p.address = "1 " + name + " Road";
  p.town = "Eastwick";
  p.bankAccountNumber = bankAccount;
  p.partnerGroup = kind == "CUS" ? "1300" : "1600";
  return p;
}

// Customers 10 (no discount), 11 (2 % cash discount) and 12; supplier 20.
std::vector<PartnerRecord> customers() {
  // Only Blake has a discount: 2 % of a 121,00 invoice is 2,42, booked on 7300, with 1810 as the
  // VAT row of that discount.
  PartnerRecord blake = partner("Blake", 11, "CUS", "NL02BANK0002");
  blake.discountRate = 2;
  blake.cashDiscountAccount = "7300";
  blake.vatGroup1 = "1810";
  return {partner("Avery", 10, "CUS", "NL01BANK0001"), blake,
          partner("Casey", 12, "CUS", "NL03BANK0003")};
}

// Sends the focus event straight to the widget, so its focus handling runs as if the user tabbed
// in or out, without the test window needing real keyboard focus.
void focus(QWidget* widget, QEvent::Type type) {
  QFocusEvent event(type, Qt::TabFocusReason);
  QApplication::sendEvent(widget, &event);
}

class PaymentPageTest : public testing::JournalFormFixture {
 protected:
  void start() {
    // The fixture writes the texts and the chart of accounts; partners follow, so partner searches
    // after openFromMenu read both files.
    JournalFormFixture::start(kTestTexts, chart());
    numberFormat().currencySymbol = 0;
    writePartners(PartnerKind::Customer, customers());
    writePartners(PartnerKind::Supplier, {partner("Dale", 20, "VEN", "NL04BANK0004")});
  }

  QListWidget* openInvoices() { return control<QListWidget>("CheckListBox1"); }
  QTableWidget* list() { return control<QTableWidget>("StringGrid3"); }
  // Every action in these tests is run on the journal form, whose form name is Tboeking.
  bool run(const char* action) { return harness_.run("Tboeking", action); }
  // A menu entry or button action of a page, run as the user runs it.
  void trigger(const char* name) { ASSERT_TRUE(run(name)) << name; }

  // The contents of a file; a file that an open set created is as empty as none.
  std::string contentsOf(const char* name) {
    // Comparing before and after through this keeps a refused Add + JV from counting as a write
    // merely because opening a record set left an empty file behind.
    const std::string bytes = bytesOf(name);
    return bytes == "<none>" ? std::string() : bytes;
  }
  std::vector<InvoiceRecord> invoices() { return recordsIn<InvoiceRecord>("invsum.vlt"); }
  std::vector<PaymentRecord> payments() { return recordsIn<PaymentRecord>("payment.vlt"); }
  void writeInvoices(const std::vector<InvoiceRecord>& records) {
    testing::writeRecords(directory() + "invsum.vlt", records);
  }
  void writePayments(const std::vector<PaymentRecord>& records) {
    testing::writeRecords(directory() + "payment.vlt", records);
  }

  // New payment of `kind` on `date`, the amount typed and left.
  void newPayment(int kind, const QDate& date, const QString& amount) {
    // NewPayment2 comes first, so kind, date and amount go into a fresh payment. The amount is set
    // last and through typeAmount, because the page takes an amount only once its edit is left.
    trigger("NewPayment2");
    control<QComboBox>("ComboBox6")->setCurrentIndex(kind);
    control<QDateEdit>("DateTimePicker7")->setDate(date);
    typeAmount(amount);
  }
  void typeAmount(const QString& amount) {
    QLineEdit* edit = control("Edit30");
    // Focus in, new text, then focus out mimics typing. The difference test shows that text set
    // without leaving the edit does not change the difference.
    focus(edit, QEvent::FocusIn);
    edit->setText(amount);
    focus(edit, QEvent::FocusOut);
  }
  void searchPartner(const QString& key) {
    control("Edit8")->setText(key);
    trigger("Searchpartner1");
  }
  // The open invoice item of invoice `number`.
  QListWidgetItem* item(const QString& number) {
    // Items read "date/number/ amount (discount )", so matching "/F7/" keeps F7 from also matching
    // an item such as F70.
    for (int i = 0; i < openInvoices()->count(); ++i)
      if (openInvoices()->item(i)->text().contains("/" + number + "/"))
        return openInvoices()->item(i);
    // A missing invoice fails the test but returns null, so tick() then does nothing.
    ADD_FAILURE() << "no open invoice " << number.toStdString();
    return nullptr;
  }
  void tick(const QString& number, bool ticked = true) {
    if (QListWidgetItem* it = item(number)) it->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  }
  // Button15 is the Add + JV button; its caption changes between PROPOSE and SHOW JV.
  bool proposeEnabled() { return control<QPushButton>("Button15")->isEnabled(); }
  // Searches the payment list with exactly these filters ticked.
  void searchList(bool withoutVoucher, bool all, const QString& entry = {},
                  const QString& partner = {}) {
    // All four filters are set on each call, so nothing ticked by an earlier search carries over.
    // The entry and partner filters are ticked only when their text is not empty.
    control<QCheckBox>("CheckBox7")->setChecked(withoutVoucher);
    control<QCheckBox>("CheckBox8")->setChecked(all);
    control<QCheckBox>("CheckBox11")->setChecked(!entry.isEmpty());
    control("Edit98")->setText(entry);
    control<QCheckBox>("CheckBox9")->setChecked(!partner.isEmpty());
    control("Edit70")->setText(partner);
    trigger("Search1");
  }
  // The listed row whose entry number is `entry` becomes current and is selected.
  void selectListed(const QString& entry) {
    for (int row = 0; row < list()->rowCount(); ++row)
      if (list()->item(row, 5) && list()->item(row, 5)->text() == entry) {
        list()->setCurrentCell(row, 0);
        trigger("Select1");
        return;
      }
    ADD_FAILURE() << "no listed payment " << entry.toStdString();
  }
  // A customer payment of customer 10 settling F7, proposed and its voucher saved.
  void payAndSaveF7(const QString& entry = "BS-1") {
    // 121,00 on 5 March settles F7's 121 exactly, so Button5 must be enabled before saving; if it
    // is not, the failure message shows the status line.
    newPayment(kCustomer, QDate(2024, 3, 5), "121,00");
    control("Edit96")->setText(entry);
    searchPartner("10");
    tick("F7");
    trigger("AddpaymentproposeJV1");
    ASSERT_TRUE(control<QPushButton>("Button5")->isEnabled()) << form()->statusText().toStdString();
    ASSERT_TRUE(run("OpslaanExecute"));
  }
};

// Customer 10's invoice F7 of 1 March 2024 over 121, the invoice most tests settle.
InvoiceRecord f7() { return testing::invoice("20240301", "CUS", 10, "F7", 121); }

// --- proposing the voucher ----------------------------------------------------------------------

TEST_F(PaymentPageTest, AddPlusJvProposesTheBankRowTheSettlementsTheDiscountAndTheDifference) {
  // The cases share one open form. Each rewrites the invoice file and starts a new payment of 5
  // March, so only its own invoices are open for its partner.
  start();
  openFromMenu();
  // G7 is Blake's 121,00 invoice. With net date 10 March, the payment of 5 March is in time for
  // the 2 % discount. With 4 March it is late, and the 2,42 it lacks is left as a difference
  // without an account.
  InvoiceRecord withinNet = testing::invoice("20240301", "CUS", 11, "G7", 121);
  withinNet.netDate = "20240310";
  InvoiceRecord afterNet = withinNet;
  afterNet.netDate = "20240304";
  struct Row {
    QString account, description, debit, credit;
  };
  struct Case {
    const char* name;
    int kind;
    QString partner;
    std::vector<InvoiceRecord> invoices;
    QString amount;
    std::vector<QString> ticked;
    QString firstItem;  // the first open invoice item, when it is looked at
    std::vector<Row> rows;
  };
  // Worked rows: within the net date, 118,58 to the bank plus a 2,42 discount debit equals the
  // 121,00 credited to debtors, and the discount's VAT row is 0,00. Paying 125,00 on 121,00 leaves
  // 4,00 credited on a row without an account. A supplier or other kind with no invoice puts the
  // whole amount on the partner row, whose description is the partner number, or 0 without a
  // partner.
  const Case cases[] = {
      {"a customer pays an open invoice exactly",
       kCustomer,
       "10",
       {f7()},
       "121,00",
       {"F7"},
       "20240301/F7/ 121,00 (0,00 )",
       {{"1000", "", "121,00", ""}, {"1300", "20240301/F7", "", "121,00"}}},
      {"a customer with 2 % discount pays within the net date",
       kCustomer,
       "11",
       {withinNet},
       "118,58",
       {"G7"},
       "20240301/G7/ 121,00 (2,42 )",
       {{"1000", "", "118,58", ""},
        {"1300", "20240301/G7", "", "121,00"},
        {"7300", "", "2,42", ""},
        {"1810", "", "0,00", ""}}},
      {"after the net date the discount is a difference to assign",
       kCustomer,
       "11",
       {afterNet},
       "118,58",
       {"G7"},
       {},
       {{"1000", "", "118,58", ""}, {"1300", "20240301/G7", "", "121,00"}, {"", "", "2,42", ""}}},
      {"a customer pays more than the invoice",
       kCustomer,
       "10",
       {f7()},
       "125,00",
       {"F7"},
       {},
       {{"1000", "", "125,00", ""}, {"1300", "20240301/F7", "", "121,00"}, {"", "", "", "4,00"}}},
      {"a supplier is paid without an invoice ticked",
       kVendor,
       "20",
       {},
       "50,00",
       {},
       {},
       {{"1000", "", "", "50,00"}, {"1600", "20", "50,00", ""}}},
      {"an other receipt",
       kOtherReceipt,
       "",
       {},
       "30,00",
       {},
       {},
       {{"1000", "", "30,00", ""}, {"", "0", "", "30,00"}}},
      {"an other payment",
       kOtherPayment,
       "",
       {},
       "30,00",
       {},
       {},
       {{"1000", "", "", "30,00"}, {"", "0", "30,00", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeInvoices(c.invoices);
    newPayment(c.kind, QDate(2024, 3, 5), c.amount);
    if (!c.partner.isEmpty()) searchPartner(c.partner);
    if (!c.firstItem.isEmpty()) {
      ASSERT_GT(openInvoices()->count(), 0);
      // The first item shows the invoice amount and, in parentheses, the discount the partner may
      // take: 0,00 for Avery, and 2,42 for Blake within the net date.
      EXPECT_EQ(openInvoices()->item(0)->text(), c.firstItem);
    }
    for (const QString& number : c.ticked) tick(number);
    ASSERT_TRUE(proposeEnabled());
    trigger("AddpaymentproposeJV1");
    ASSERT_EQ(form()->currentPage(), JournalPage::kVoucherPage)
        << form()->statusText().toStdString();
    // Eight voucher rows are checked; rows beyond the expected ones must be empty, so no row left
    // by an earlier case passes.
    for (int row = 1; row <= 8; ++row) {
      SCOPED_TRACE(row);
      const Row expected = row <= static_cast<int>(c.rows.size())
                               ? c.rows[static_cast<std::size_t>(row - 1)]
                               : Row{};
      EXPECT_EQ(cell(row, 2)->text(), expected.account);
      EXPECT_EQ(cell(row, 1)->text(), expected.description);
      EXPECT_EQ(cell(row, 5)->text(), expected.debit);
      EXPECT_EQ(cell(row, 6)->text(), expected.credit);
      // Row 1 is the document's; of the others only a description is fixed.
      const bool described = !expected.description.isEmpty();
      // Row 1, the bank row, is never editable. A row whose description was filled in keeps it,
      // and only rows left without a description take one.
      EXPECT_EQ(cell(row, 1)->isEnabled(), row != 1 && !described);
      EXPECT_EQ(cell(row, 2)->isEnabled(), row != 1);
    }
    // The entry number starts with the kind code and the partner number, e.g. "CUS10/", or "REC0/"
    // for kinds without a partner.
    const std::string kind = c.kind == kCustomer       ? "CUS"
                             : c.kind == kVendor       ? "VEN"
                             : c.kind == kOtherReceipt ? "REC"
                                                       : "PAY";
    const QString partnerNumber = c.partner.isEmpty() ? "0" : c.partner;
    EXPECT_TRUE(
        control("Edit3")->text().startsWith(QString::fromStdString(kind) + partnerNumber + "/"));
    EXPECT_EQ(control("Edit5")->text(), partnerNumber);
    EXPECT_EQ(control<QLabel>("Label31")->text(), "PAYMENT");
  }
}

TEST_F(PaymentPageTest, SavingTheProposedVoucherSettlesTheInvoiceAndMarksThePayment) {
  start();
  writeInvoices({f7()});
  openFromMenu();
  newPayment(kCustomer, QDate(2024, 3, 5), "121,00");
  // Every field typed on the payment page before Add + JV lands in the stored payment record.
  control("Edit96")->setText("BS-1");
  control("Edit37")->setText("NL01BANK0001");
  control("Edit113")->setText("A. Avery");
  control("Edit47")->setText("March invoice");
  // Edit38 and Edit68 are narratives 0 and 5, the first and the last of the six.
  control("Edit38")->setText("first narrative");
  control("Edit68")->setText("sixth narrative");
  searchPartner("10");
  // The partner search fills in number, name, address and the partner's bank account.
  EXPECT_EQ(control("Edit9")->text(), "10");
  EXPECT_EQ(control("Edit10")->text(), "Avery");
  EXPECT_EQ(control("Edit29")->text(), "1 Avery Road, Eastwick");
  EXPECT_EQ(control("Edit40")->text(), "NL01BANK0001");
  tick("F7");
  // With F7 ticked, the difference is 121,00 - 121,00 = 0,00.
  EXPECT_EQ(control("Edit69")->text(), "0,00");
  EXPECT_EQ(control<QPushButton>("Button15")->text(), "PROPOSE");
  trigger("AddpaymentproposeJV1");

  // The payment is stored before its voucher exists.
  std::vector<PaymentRecord> stored = payments();
  ASSERT_EQ(stored.size(), 1u);
  const PaymentRecord& p = stored[0];
  EXPECT_EQ(p.valueDate, "20240305");
  EXPECT_EQ(p.kind, "CUS");
  EXPECT_EQ(p.partnerNumber, 10);
  // Number 1 as the first payment of customer 10 on 5 March. The entry CUS10/1 and its dated form
  // 20240305/CUS10/1 are built from value date, kind, partner and this number.
  EXPECT_EQ(p.number, 1);
  EXPECT_EQ(p.entryNumber, "BS-1");
  EXPECT_EQ(p.bankAccount, "NL01BANK0001");
  EXPECT_EQ(p.counterpartyName, "A. Avery");
  EXPECT_EQ(p.memo, "March invoice");
  EXPECT_EQ(p.narratives[0], "first narrative");
  EXPECT_EQ(p.narratives[5], "sixth narrative");
  EXPECT_DOUBLE_EQ(p.amount, 121);
  EXPECT_FALSE(p.voucherCreated);
  EXPECT_EQ(p.userId, "CLERK");
  EXPECT_EQ(p.timestamp, kStamp);
  EXPECT_TRUE(journal().empty());

  EXPECT_EQ(control("Edit3")->text(), "CUS10/1");
  EXPECT_EQ(control("Edit123")->text(), "BS-1");
  EXPECT_EQ(control("Edit116")->text(), "March invoice");
  EXPECT_EQ(control("Edit6")->text(), "20240305/CUS10/1");
  EXPECT_EQ(control<QPushButton>("Button5")->text(), "ADD");
  ASSERT_TRUE(control<QPushButton>("Button5")->isEnabled());
  // Saving the voucher writes its lines, pays the invoice and marks the payment.
  ASSERT_TRUE(run("OpslaanExecute"));

  const std::vector<JournalLineRecord> lines = journal();
  ASSERT_EQ(lines.size(), 2u);
  // Only the first five characters are compared: the account number and the space after it.
  EXPECT_EQ(lines[0].accountNumber.substr(0, 5), "1000 ");
  EXPECT_DOUBLE_EQ(lines[0].debit, 121);
  // The bank line names the partner and is marked invoiceAttached, yet has no invoice number. F7
  // sits on the debtors line that settles it.
  EXPECT_TRUE(lines[0].invoiceAttached);
  EXPECT_EQ(lines[0].partnerNumber, 10);
  EXPECT_EQ(lines[0].partnerType, "CUS");
  EXPECT_TRUE(lines[0].invoiceNumber.empty());
  EXPECT_EQ(lines[1].accountNumber.substr(0, 5), "1300 ");
  EXPECT_DOUBLE_EQ(lines[1].credit, 121);
  EXPECT_EQ(lines[1].lineText.substr(0, 11), "20240301/F7");
  EXPECT_EQ(lines[1].invoiceNumber, "F7");
  EXPECT_DOUBLE_EQ(invoices()[0].paidAmount, 121) << "the invoice is paid";
  EXPECT_TRUE(payments()[0].voucherCreated);
}

TEST_F(PaymentPageTest, ThePartnerSearchKeyIsThePartnerNumberAlone) {
  start();
  // The name "Shop 12", their number 12 and bank account 12 all look like key 12, yet only Casey,
  // whose own number is 12, is found, at once and without a list.
  std::vector<PartnerRecord> withLookAlikes = customers();
  withLookAlikes.push_back(partner("Shop 12", 30, "CUS", "NL05BANK0005"));
  PartnerRecord theirTwelve = partner("Emery", 31, "CUS", "12");
  theirTwelve.theirNumber = "12";
  withLookAlikes.push_back(theirTwelve);
  writePartners(PartnerKind::Customer, withLookAlikes);
  openFromMenu();
  newPayment(kCustomer, QDate(2024, 3, 5), "10,00");
  searchPartner("12");
  EXPECT_EQ(form()->currentPage(), JournalPage::kPaymentPage) << "one partner, not a list";
  EXPECT_EQ(control("Edit9")->text(), "12");
  EXPECT_EQ(control("Edit10")->text(), "Casey");
}

TEST_F(PaymentPageTest, PaymentsOfOnePartnerAreNumberedPerValueDate) {
  start();
  openFromMenu();
  struct Case {
    const char* name;
    QDate date;
    QString entry;
  };
  const Case cases[] = {
      {"the first of the day", QDate(2024, 3, 5), "CUS10/1"},
      {"the second of the day", QDate(2024, 3, 5), "CUS10/2"},
      {"the third of the day", QDate(2024, 3, 5), "CUS10/3"},
      {"the first of the next day", QDate(2024, 3, 6), "CUS10/1"},
  };
  for (const Case& c : cases) {
    // Cases run in order on one form and each stores a payment, so the third of 5 March gets
    // number 3, and 6 March starts again at 1.
    SCOPED_TRACE(c.name);
    newPayment(kCustomer, c.date, "10,00");
    searchPartner("10");
    trigger("AddpaymentproposeJV1");
    EXPECT_EQ(control("Edit3")->text(), c.entry);
    // Edit80 shows the payment number: "CUS10/3".mid(6) is "3", after the six characters of
    // "CUS10/".
    EXPECT_EQ(control("Edit80")->text(), c.entry.mid(6));
  }
  std::vector<std::pair<std::string, std::int32_t>> keys;
  // The stored keys, value date and number, in file order.
  for (const PaymentRecord& p : payments()) keys.push_back({p.valueDate, p.number});
  EXPECT_EQ(keys, (std::vector<std::pair<std::string, std::int32_t>>{
                      {"20240305", 1}, {"20240305", 2}, {"20240305", 3}, {"20240306", 1}}));
}

TEST_F(PaymentPageTest, EveryOpenInvoiceOfThePartnerIsOfferedNotOnlyAHundred) {
  start();
  // 101 open invoices of customer 10, F001 to F101, zero-padded so the keys sort in number order.
  // A paid one, one of customer 12 and one of a vendor are added, and none of these three may be
  // offered.
  std::vector<InvoiceRecord> file;
  for (int i = 1; i <= 101; ++i)
    file.push_back(testing::invoice("20240101", "CUS", 10,
                                    QString("F%1").arg(i, 3, 10, QChar('0')).toStdString()));
  InvoiceRecord paid = testing::invoice("20240102", "CUS", 10, "PAID");
  paid.paidAmount = 121;
  InvoiceRecord others = testing::invoice("20240102", "CUS", 12, "OTHER");
  InvoiceRecord vendors = testing::invoice("20240102", "VEN", 10, "VENDOR");
  file.insert(file.end(), {paid, others, vendors});
  writeInvoices(file);
  openFromMenu();
  newPayment(kCustomer, QDate(2024, 3, 5), "121,00");
  searchPartner("10");
  ASSERT_EQ(openInvoices()->count(), 101) << "all open invoices of customer 10, none else";
  // Newest key first puts F101 at index 0 and F001 at index 100, beyond the first hundred.
  EXPECT_TRUE(openInvoices()->item(0)->text().startsWith("20240101/F101/")) << "newest key first";
  QListWidgetItem* last = openInvoices()->item(100);
  EXPECT_TRUE(last->text().startsWith("20240101/F001/"));
  last->setCheckState(Qt::Checked);
  trigger("AddpaymentproposeJV1");
  // The invoice ticked past the hundredth item still becomes settlement row 2.
  EXPECT_EQ(cell(2, 1)->text(), "20240101/F001");
}

TEST_F(PaymentPageTest, TheDifferenceFollowsEveryTickAndTheAmountWhenLeftInWholeCents) {
  start();
  writeInvoices({testing::invoice("20240301", "CUS", 10, "F1", 121),
                 testing::invoice("20240301", "CUS", 10, "F2", 0.10),
                 testing::invoice("20240301", "CUS", 10, "F3", 0.20)});
  openFromMenu();
  // 0,30 is paid against 0,10 and 0,20, and each tick subtracts its invoice. The difference goes
  // 0,30, 0,20, 0,00, and with F1 also ticked 0,30 - 121,30 = -121,00.
  newPayment(kCustomer, QDate(2024, 3, 5), "0,30");
  searchPartner("10");
  QLineEdit* difference = control("Edit69");
  EXPECT_EQ(difference->text(), "0,30");
  tick("F2");
  EXPECT_EQ(difference->text(), "0,20");
  tick("F3");
  EXPECT_EQ(difference->text(), "0,00") << "0.30 - 0.10 - 0.20 is nothing, in cents";
  tick("F1");
  EXPECT_EQ(difference->text(), "-121,00");
  tick("F1", false);
  // After F1 is unticked the difference is 0,00. Text set without leaving the edit keeps it there,
  // and leaving gives 1250 - 0,30 = 1.249,70, with a dot between thousands.
  control("Edit30")->setText("1250");
  EXPECT_EQ(difference->text(), "0,00") << "the amount counts once it is left";
  typeAmount("1250");
  EXPECT_EQ(difference->text(), "1.249,70");
}

// --- what is refused ----------------------------------------------------------------------------

TEST_F(PaymentPageTest, ASettlementTheInvoiceFileNoLongerAllowsIsRefusedAndNothingIsWritten) {
  // Each case passes the proposal's preconditions up to the tick, then changes something. Add + JV
  // must then refuse with an error, stay on the payment page, and leave invoices, payments and the
  // journal file as they were.
  start();
  openFromMenu();
  struct Case {
    const char* name;
    QString amount;
    // Done between fetching the open invoices and Add + JV.
    std::function<void()> meanwhile;
    QString status;
  };
  // A copy that paid 21 of 121 leaves 100 owing, less than the 121 this payment would settle.
  // Choosing partner 12 on the invoice page moves the unstored payment to 12, so F7 of customer 10
  // no longer fits it.
  const Case cases[] = {
      {"another copy paid part of the invoice", "121,00",
       [this] {
         InvoiceRecord paid = f7();
         paid.paidAmount = 21;
         writeInvoices({paid});
       },
       "Invoice F7 of 20240301 owes less than the payment would settle of it"},
      {"the invoice page chose another partner", "121,00",
       [this] {
         form()->partnerListPage().selectPartner(
             PartnerKind::Customer, "12", PartnerKeyUse::EveryCriterion, JournalPage::kInvoicePage);
         EXPECT_EQ(control("Edit9")->text(), "12") << "the payment page follows the choice";
       },
       "Invoice F7 of 20240301 belongs to another partner than the payment"},
      {"an amount that is no number", "1-2", [] {}, "The amount is no number"},
      {"an amount of nothing", "0", [] {}, "The amount of a payment is above zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // F7 is rewritten unpaid for each case, so the partly paid copy from the first case is gone
    // before the next.
    writeInvoices({f7()});
    newPayment(kCustomer, QDate(2024, 3, 5), c.amount);
    searchPartner("10");
    tick("F7");
    c.meanwhile();
    // Taken after meanwhile, so only what Add + JV itself would write shows as a change.
    const std::string invoicesBefore = contentsOf("invsum.vlt");
    const std::string paymentsBefore = contentsOf("payment.vlt");
    ASSERT_TRUE(proposeEnabled());
    trigger("AddpaymentproposeJV1");
    EXPECT_EQ(form()->statusKind(), StatusKind::Error);
    EXPECT_TRUE(form()->statusText().startsWith(c.status)) << form()->statusText().toStdString();
    EXPECT_EQ(form()->currentPage(), JournalPage::kPaymentPage);
    EXPECT_EQ(contentsOf("invsum.vlt"), invoicesBefore);
    EXPECT_EQ(contentsOf("payment.vlt"), paymentsBefore);
    EXPECT_EQ(contentsOf("book.vlt"), "");
    EXPECT_TRUE(control("Edit3")->text().isEmpty()) << "no voucher proposed";
  }
}

TEST_F(PaymentPageTest, APaymentOfAClosedPeriodIsShownButNotStoredAgain) {
  start();
  // Period 1 of four quarters is closed: the first open date is 1 April 2024.
  AdminSettingsRecord& settings = currentSettings();
  settings.startDate = "20240101";
  settings.endDate = "20241231";
  settings.periodCount = 4;
  // periodStarts holds the four quarter starts and, after them, 1 January 2025.
  settings.periodStarts = {"20240101", "20240401", "20240701", "20241001", "20250101"};
  settings.lastClosedPeriod = "01/04";
  settings.currentPeriod = "02/04";
  // A receipt of 15 March, inside the closed first quarter, stored with number 1 and entry OLD so
  // the list can find it.
  PaymentRecord old = testing::payment("20240315", "REC", 0, 40);
  old.number = 1;
  old.entryNumber = "OLD";
  writePayments({old});
  openFromMenu();
  trigger("NewPayment2");
  auto* date = control<QDateEdit>("DateTimePicker7");
  EXPECT_EQ(date->minimumDate(), QDate(2024, 4, 1));
  // The date edit keeps to its minimum, so 31 March is raised to 1 April.
  date->setDate(QDate(2024, 3, 31));
  EXPECT_EQ(date->date(), QDate(2024, 4, 1)) << "a new payment cannot go before it";

  searchList(false, true);
  selectListed("OLD");
  EXPECT_EQ(date->date(), QDate(2024, 3, 15)) << "a stored payment shows its own date";
  // The loaded payment keeps its closed date and the date cannot be changed. A changed memo is
  // then refused with CLOSED, and nothing is written.
  EXPECT_FALSE(date->isEnabled());
  control("Edit47")->setText("changed");
  const std::string before = contentsOf("payment.vlt");
  trigger("AddpaymentproposeJV1");
  EXPECT_EQ(form()->statusText(), "CLOSED");
  EXPECT_EQ(form()->statusKind(), StatusKind::Error);
  EXPECT_EQ(contentsOf("payment.vlt"), before);
  EXPECT_EQ(contentsOf("book.vlt"), "");
}

// --- the page itself ----------------------------------------------------------------------------

TEST_F(PaymentPageTest, TheBankBooksAreTheMarkedAccountsAndTheFirstIsChosen) {
  start();
  openFromMenu();
  // ComboBox4 lists the marked accounts as "number{caption}" in chart order and starts on the
  // first.
  auto* books = control<QComboBox>("ComboBox4");
  ASSERT_EQ(books->count(), 2);
  EXPECT_EQ(books->itemText(0), "1000{Bank}");
  EXPECT_EQ(books->itemText(1), "1100{Cash}");
  EXPECT_EQ(books->currentIndex(), 0);
  EXPECT_TRUE(control<QToolButton>("SpeedButton7")->isEnabled());
  EXPECT_TRUE(control<QToolButton>("SpeedButton8")->isEnabled());
  EXPECT_FALSE(control<QToolButton>("SpeedButton9")->isVisible()) << "no payment import";
  EXPECT_EQ(control<QComboBox>("ComboBox6")->currentIndex(), kCustomer)
      << "the kind of the invoice page";

  // With Cash chosen, the proposal's bank row 1 is account 1100 with its caption.
  books->setCurrentIndex(1);
  newPayment(kOtherPayment, QDate(2024, 3, 5), "12,00");
  trigger("AddpaymentproposeJV1");
  EXPECT_EQ(cell(1, 2)->text(), "1100");
  EXPECT_EQ(cell(1, 3)->text(), "Cash");

  // Without cash or bank books no payment can be started.
  testing::writeRecords(directory() + "ledger.vlt", chart(false));
  form()->close();
  harness_.processEvents();
  openFromMenu();
  EXPECT_EQ(books->count(), 0);
  EXPECT_FALSE(control<QToolButton>("SpeedButton7")->isEnabled());
  EXPECT_FALSE(control<QToolButton>("SpeedButton8")->isEnabled());
}

TEST_F(PaymentPageTest, OtherReceiptsAndPaymentsHaveNoPartnerAndAddPlusJvNeedsWhatTheKindNeeds) {
  start();
  openFromMenu();
  struct Case {
    const char* name;
    int kind;
    QString amount;
    QString partner;
    bool partnerShown;
    bool enabled;
  };
  // Customers and vendors need both an amount and a partner before Add + JV. Other receipts and
  // payments hide the partner controls and the invoice list, and need the amount alone.
  const Case cases[] = {
      {"a customer payment with amount and partner", kCustomer, "5", "10", true, true},
      {"a customer payment without partner", kCustomer, "5", "", true, false},
      {"a customer payment without amount", kCustomer, "", "10", true, false},
      {"a vendor payment with amount and partner", kVendor, "5", "20", true, true},
      {"an other receipt with an amount", kOtherReceipt, "5", "", false, true},
      {"an other payment without amount", kOtherPayment, "", "", false, false},
  };
  // The first NewPayment2 shows the payment page; each case then starts its own new payment.
  trigger("NewPayment2");
  ASSERT_EQ(form()->currentPage(), JournalPage::kPaymentPage);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    newPayment(c.kind, QDate(2024, 3, 5), c.amount);
    if (!c.partner.isEmpty()) searchPartner(c.partner);
    for (const char* name : {"Edit8", "Edit9", "Edit10", "Edit29", "Edit69"})
      EXPECT_EQ(control(name)->isVisible(), c.partnerShown) << name;
    EXPECT_EQ(openInvoices()->isVisible(), c.partnerShown);
    EXPECT_EQ(proposeEnabled(), c.enabled);
    // The menu action and the button are enabled together.
    EXPECT_EQ(form()->findChild<QAction*>("AddpaymentproposeJV1")->isEnabled(), c.enabled);
  }
  // Another kind drops a partner of the kind before.
  newPayment(kCustomer, QDate(2024, 3, 5), "5");
  searchPartner("10");
  // Switching to vendor clears customer 10, so Add + JV stays disabled until a vendor is searched.
  control<QComboBox>("ComboBox6")->setCurrentIndex(kVendor);
  EXPECT_TRUE(control("Edit9")->text().isEmpty());
  EXPECT_FALSE(proposeEnabled());
}

TEST_F(PaymentPageTest, AnnulerenStartsANewPaymentOnTheVoucherPage) {
  start();
  writeInvoices({f7()});
  openFromMenu();
  newPayment(kCustomer, QDate(2024, 3, 5), "121,00");
  searchPartner("10");
  ASSERT_EQ(openInvoices()->count(), 1);
  // Cancel4 drops the unsaved payment: amount, partner and open invoices are cleared, the kind is
  // kept, the voucher page is shown and no payment is written.
  trigger("Cancel4");
  EXPECT_EQ(form()->currentPage(), JournalPage::kVoucherPage);
  EXPECT_TRUE(control("Edit30")->text().isEmpty());
  EXPECT_TRUE(control("Edit9")->text().isEmpty());
  EXPECT_EQ(openInvoices()->count(), 0);
  EXPECT_EQ(control<QComboBox>("ComboBox6")->currentIndex(), kCustomer) << "the kind stays";
  EXPECT_EQ(contentsOf("payment.vlt"), "");
}

TEST_F(PaymentPageTest, ANewPartnerGetsTheStatementsNameAndAccountAndIsChosenForThePayment) {
  start();
  openFromMenu();
  newPayment(kCustomer, QDate(2024, 3, 5), "77,00");
  // The counterparty name and bank account from the statement prefill the partners form that
  // aanroeppartner2 opens.
  control("Edit113")->setText("Erin");
  control("Edit37")->setText("NL05BANK0005");
  control("Edit47")->setText("first payment of Erin");
  trigger("aanroeppartner2");
  Form* partners = harness_.form("Tpartners2");
  ASSERT_TRUE(partners->isVisible());
  auto partnerControl = [this](const char* name) {
    return harness_.control<QLineEdit>("Tpartners2", name);
  };
  EXPECT_EQ(partnerControl("Edit1")->text(), "Erin");
  EXPECT_EQ(partnerControl("Edit20")->text(), "NL05BANK0005");
  // Debtors 1300 and Sales 8000 are entered in the two account combos, then the partner is saved
  // and the form closed.
  harness_.control<QComboBox>("Tpartners2", "Edit34")->setEditText("1300{Debtors}");
  harness_.control<QComboBox>("Tpartners2", "Edit35")->setEditText("8000{Sales}");
  ASSERT_TRUE(harness_.run("Tpartners2", "SavepartnerExecute"));
  partners->close();
  harness_.processEvents();

  ASSERT_TRUE(form()->isVisible());
  EXPECT_EQ(form()->currentPage(), JournalPage::kPaymentPage);
  // 13 follows the customers 10 to 12 written at start. The payment page keeps everything typed
  // before the partners form opened.
  EXPECT_EQ(control("Edit9")->text(), "13") << "the new partner, found by its bank account";
  EXPECT_EQ(control("Edit10")->text(), "Erin");
  EXPECT_EQ(control("Edit30")->text(), "77,00") << "what was typed stays";
  EXPECT_EQ(control("Edit47")->text(), "first payment of Erin");
  EXPECT_EQ(control("Edit37")->text(), "NL05BANK0005");
  EXPECT_EQ(control<QDateEdit>("DateTimePicker7")->date(), QDate(2024, 3, 5));
  EXPECT_TRUE(proposeEnabled());
}

// --- the payment list ---------------------------------------------------------------------------

TEST_F(PaymentPageTest, ThePaymentListFindsByItsFiltersNewestFirstInPagesOfAHundred) {
  start();
  std::vector<PaymentRecord> file;
  // The file holds 150 payments of 5 January for customer 10 (A1 to A150). It also holds three of
  // 6 January for customer 12 with a voucher (E1 to E3), and a receipt of 7 January without one
  // (R1). That makes 151 without a voucher and 154 in all.
  for (int i = 1; i <= 150; ++i) {
    PaymentRecord p = testing::payment("20240105", "CUS", 10, i);
    p.number = i;
    p.entryNumber = "A" + std::to_string(i);
    file.push_back(p);
  }
  for (int i = 1; i <= 3; ++i) {
    PaymentRecord p = testing::payment("20240106", "CUS", 12, 12.5);
    p.number = i;
    p.entryNumber = "E" + std::to_string(i);
    p.bankAccount = "NL03BANK0003";
    p.counterpartyName = "C. Casey";
    p.narratives = {"n1", "n2", "n3", "n4", "n5", "n6"};
    p.memo = "paid";
    p.voucherCreated = true;
    file.push_back(p);
  }
  PaymentRecord receipt = testing::payment("20240107", "REC", 0, 9);
  receipt.number = 1;
  receipt.entryNumber = "R1";
  file.push_back(receipt);
  writePayments(file);
  openFromMenu();
  // SelectPartner3 opens the payment list with only the without-voucher filter ticked.
  trigger("SelectPartner3");
  EXPECT_EQ(form()->currentPage(), JournalPage::kPaymentListPage);
  EXPECT_TRUE(control<QCheckBox>("CheckBox7")->isChecked()) << "Select payment lists those";
  EXPECT_FALSE(control<QCheckBox>("CheckBox8")->isChecked());

  struct Case {
    const char* name;
    bool withoutVoucher, all;
    QString entry, partner;
    int rows;   // on the first page
    bool more;  // a next page
    QString firstEntry;
  };
  // Newest first: R1 of 7 January leads both wide searches. Partner 12's three payments all have
  // vouchers, so without-voucher finds none of them, and with no filter ticked nothing is found.
  const Case cases[] = {
      {"without journal voucher", true, false, {}, {}, 100, true, "R1"},
      {"all", false, true, {}, {}, 100, true, "R1"},
      {"one entry number", false, false, "E2", {}, 1, false, "E2"},
      {"all of partner 12", false, true, {}, "12", 3, false, "E3"},
      {"partner 12 without voucher", true, false, {}, "12", 0, false, {}},
      {"no filter ticked", false, false, {}, {}, 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    searchList(c.withoutVoucher, c.all, c.entry, c.partner);
    const bool found = c.rows > 0;
    // An empty result still shows one row, with the select button disabled and NOTHING as a
    // notice.
    EXPECT_EQ(list()->rowCount(), found ? c.rows : 1);
    if (found) {
      EXPECT_EQ(list()->item(0, 5)->text(), c.firstEntry);
    }
    EXPECT_EQ(control<QPushButton>("Button17")->isEnabled(), found);
    EXPECT_EQ(control<QPushButton>("BitBtn4")->isVisible(), c.more);
    EXPECT_FALSE(control<QPushButton>("BitBtn3")->isVisible());
    EXPECT_EQ(form()->statusText(), found ? QString() : QString("NOTHING"));
    if (!found) {
      EXPECT_EQ(form()->statusKind(), StatusKind::Notice);
    }
  }

  // The columns of one payment.
  searchList(false, false, "E2");
  ASSERT_EQ(list()->columnCount(), 16);
  // The sixteen columns: value date, kind text, partner, number, bank account, entry, amount,
  // counterparty, six narratives, memo and the voucher flag.
  const QStringList expected = {"20240106", "Customer", "12",   "2",   "NL03BANK0003", "E2",
                                "12,50",    "C. Casey", "n1",   "n2",  "n3",           "n4",
                                "n5",       "n6",       "paid", "true"};
  for (int column = 0; column < 16; ++column)
    EXPECT_EQ(list()->item(0, column)->text(), expected[column]) << column;
  EXPECT_EQ(list()->horizontalHeaderItem(0)->text(), "DATE");
  EXPECT_EQ(list()->horizontalHeaderItem(14)->text(), "MEMO");
  EXPECT_EQ(list()->horizontalHeaderItem(15)->text(), "JV");

  // Paging: 151 without voucher.
  searchList(true, false);
  // The first page is R1, then A150 down to A52: 100 rows. The second holds A51 to A1, 51 rows,
  // with only the back button visible.
  ASSERT_EQ(list()->rowCount(), 100);
  EXPECT_EQ(list()->item(99, 5)->text(), "A52");
  control<QPushButton>("BitBtn4")->click();
  harness_.processEvents();
  ASSERT_EQ(list()->rowCount(), 51);
  EXPECT_EQ(list()->item(0, 5)->text(), "A51");
  EXPECT_EQ(list()->item(50, 5)->text(), "A1");
  EXPECT_TRUE(control<QPushButton>("BitBtn3")->isVisible());
  EXPECT_FALSE(control<QPushButton>("BitBtn4")->isVisible());
  control<QPushButton>("BitBtn3")->click();
  harness_.processEvents();
  EXPECT_EQ(list()->rowCount(), 100);
  EXPECT_EQ(list()->item(0, 5)->text(), "R1");

  // Cancel3 returns to the voucher page and resets the list: the filter is unticked and a single
  // empty row remains.
  trigger("Cancel3");
  EXPECT_EQ(form()->currentPage(), JournalPage::kVoucherPage);
  EXPECT_FALSE(control<QCheckBox>("CheckBox7")->isChecked());
  EXPECT_EQ(list()->rowCount(), 1);
}

TEST_F(PaymentPageTest, ASelectedPaymentWithoutVoucherKeepsItsKeyAndIsStoredInItsPlace) {
  start();
  writeInvoices({f7()});
  // BS-1 is payment 1 of customer 10 on 5 March, without a voucher. BS-2 shares its date and
  // partner, so storing BS-1 must leave it alone.
  PaymentRecord stored = testing::payment("20240305", "CUS", 10, 121);
  stored.number = 1;
  stored.entryNumber = "BS-1";
  stored.bankAccount = "NL01BANK0001";
  stored.memo = "first memo";
  stored.narratives[2] = "third";
  PaymentRecord later = testing::payment("20240305", "CUS", 10, 5);
  later.number = 2;
  later.entryNumber = "BS-2";
  writePayments({stored, later});
  openFromMenu();
  trigger("SelectPartner3");
  trigger("Search1");
  selectListed("BS-1");
  ASSERT_EQ(form()->currentPage(), JournalPage::kPaymentPage);
  EXPECT_EQ(control<QDateEdit>("DateTimePicker7")->date(), QDate(2024, 3, 5));
  EXPECT_EQ(control("Edit80")->text(), "1");
  EXPECT_EQ(control("Edit96")->text(), "BS-1");
  EXPECT_EQ(control("Edit30")->text(), "121,00");
  EXPECT_EQ(control("Edit47")->text(), "first memo");
  // Edit59 shows narrative 2, set to "third".
  EXPECT_EQ(control("Edit59")->text(), "third");
  EXPECT_EQ(control("Edit37")->text(), "NL01BANK0001");
  EXPECT_EQ(control("Edit9")->text(), "10");
  EXPECT_EQ(control("Edit10")->text(), "Avery");
  EXPECT_EQ(control("Edit70")->text(), "10") << "the list's partner filter follows";
  // CheckBox2 stays unticked for a payment without a voucher; the voucher test sees it ticked.
  EXPECT_FALSE(control<QCheckBox>("CheckBox2")->isChecked());
  // Value date, kind and partner are the payment's key.
  EXPECT_FALSE(control<QDateEdit>("DateTimePicker7")->isEnabled());
  EXPECT_FALSE(control<QComboBox>("ComboBox6")->isEnabled());
  EXPECT_FALSE(form()->findChild<QAction*>("Searchpartner1")->isEnabled());
  // Button21 deletes; it is enabled for a stored payment without a voucher.
  EXPECT_TRUE(control<QPushButton>("Button21")->isEnabled());
  EXPECT_EQ(control<QPushButton>("Button15")->text(), "PROPOSE");
  ASSERT_EQ(openInvoices()->count(), 1) << "its partner's open invoices";
  EXPECT_TRUE(control("Edit69")->isVisible());

  // Another partner chosen on the invoice page does not become this payment's.
  form()->partnerListPage().selectPartner(PartnerKind::Customer, "12",
                                          PartnerKeyUse::EveryCriterion, JournalPage::kInvoicePage);
  EXPECT_EQ(control("Edit9")->text(), "10");
  // Partner 10 is chosen again on the invoice page before the proposal.
  form()->partnerListPage().selectPartner(PartnerKind::Customer, "10",
                                          PartnerKeyUse::EveryCriterion, JournalPage::kInvoicePage);

  control("Edit47")->setText("second memo");
  tick("F7");
  trigger("AddpaymentproposeJV1");
  EXPECT_EQ(form()->currentPage(), JournalPage::kVoucherPage) << form()->statusText().toStdString();
  // Its stored number 1 is kept, so the entry stays CUS10/1 and the record is rewritten in place:
  // still two payments, with BS-2 second.
  EXPECT_EQ(control("Edit3")->text(), "CUS10/1");
  const std::vector<PaymentRecord> after = payments();
  ASSERT_EQ(after.size(), 2u) << "stored in its place, not added";
  EXPECT_EQ(after[0].memo, "second memo");
  EXPECT_EQ(after[0].number, 1);
  EXPECT_EQ(after[1].entryNumber, "BS-2");
}

TEST_F(PaymentPageTest, ASelectedPaymentWithVoucherShowsItsSettlementsAndOpensTheVoucher) {
  start();
  writeInvoices({f7()});
  openFromMenu();
  // payAndSaveF7 leaves payment BS-1 with voucher CUS10/1, which pays F7.
  payAndSaveF7();
  trigger("SelectPartner3");
  searchList(false, true);
  selectListed("BS-1");
  ASSERT_EQ(form()->currentPage(), JournalPage::kPaymentPage);
  EXPECT_TRUE(control<QCheckBox>("CheckBox2")->isChecked());
  ASSERT_EQ(openInvoices()->count(), 1);
  // A settled invoice shows without the discount part, ticked and not checkable. The difference is
  // hidden, delete is disabled and the amount is read only.
  EXPECT_EQ(openInvoices()->item(0)->text(), "20240301/F7/121,00");
  EXPECT_EQ(openInvoices()->item(0)->checkState(), Qt::Checked);
  EXPECT_FALSE(openInvoices()->item(0)->flags() & Qt::ItemIsUserCheckable);
  EXPECT_FALSE(control("Edit69")->isVisible());
  EXPECT_FALSE(control<QPushButton>("Button21")->isEnabled());
  EXPECT_TRUE(control("Edit30")->isReadOnly());
  EXPECT_EQ(control<QPushButton>("Button15")->text(), "SHOW JV");
  EXPECT_EQ(control("Edit3")->text(), "CUS10/1") << "its voucher is selected";

  // With a voucher, Add + JV opens that voucher for change and writes no payment.
  const std::string before = contentsOf("payment.vlt");
  trigger("AddpaymentproposeJV1");
  EXPECT_EQ(form()->currentPage(), JournalPage::kVoucherPage);
  EXPECT_EQ(control<QPushButton>("Button5")->text(), "CHANGE");
  EXPECT_EQ(contentsOf("payment.vlt"), before);
}

TEST_F(PaymentPageTest, DeleteRemovesASelectedPaymentWithoutVoucherOnly) {
  start();
  // Two receipts of 5 March, R1 and R2, both without a voucher.
  PaymentRecord first = testing::payment("20240305", "REC", 0, 10);
  first.number = 1;
  first.entryNumber = "R1";
  PaymentRecord second = first;
  second.number = 2;
  second.entryNumber = "R2";
  writePayments({first, second});
  openFromMenu();
  trigger("NewPayment2");
  EXPECT_FALSE(control<QPushButton>("Button21")->isEnabled()) << "a new payment is not stored";
  trigger("SelectPartner3");
  trigger("Search1");
  selectListed("R1");
  ASSERT_TRUE(control<QPushButton>("Button21")->isEnabled());
  // Delete3 removes only R1 and leaves the page on a new payment, with no number and delete
  // disabled.
  trigger("Delete3");
  const std::vector<PaymentRecord> left = payments();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].entryNumber, "R2");
  EXPECT_TRUE(control("Edit80")->text().isEmpty()) << "a new payment follows";
  EXPECT_FALSE(control<QPushButton>("Button21")->isEnabled());
}

// --- the voucher of a payment -------------------------------------------------------------------

TEST_F(PaymentPageTest, AVoucherLeadsToItsPaymentAndItsRemovalReopensTheInvoice) {
  start();
  writeInvoices({f7()});
  openFromMenu();
  // The saved voucher paid F7 in full before its link to the payment is followed.
  payAndSaveF7();
  ASSERT_DOUBLE_EQ(invoices()[0].paidAmount, 121);

  // leeslaatsterecordExecute brings up voucher CUS10/1. Its Button23 leads to the payment, with
  // the voucher tick set and the list holding just that payment.
  ASSERT_TRUE(run("leeslaatsterecordExecute"));
  ASSERT_EQ(control("Edit3")->text(), "CUS10/1");
  ASSERT_TRUE(control<QPushButton>("Button23")->isVisible());
  ASSERT_TRUE(run("Button23Click"));
  EXPECT_EQ(form()->currentPage(), JournalPage::kPaymentPage);
  EXPECT_EQ(control("Edit80")->text(), "1");
  EXPECT_EQ(control("Edit96")->text(), "BS-1");
  EXPECT_TRUE(control<QCheckBox>("CheckBox2")->isChecked());
  EXPECT_EQ(list()->rowCount(), 1) << "the list holds that payment alone";

  ASSERT_TRUE(run("leeslaatsterecordExecute"));
  // Removing the voucher undoes what saving did: the journal empties, F7 owes 121 again and the
  // payment loses its voucher mark.
  ASSERT_TRUE(run("VerwijderenExecute"));
  EXPECT_TRUE(journal().empty());
  EXPECT_DOUBLE_EQ(invoices()[0].paidAmount, 0) << "the invoice is open again";
  EXPECT_FALSE(payments()[0].voucherCreated);

  // The payment is found again without voucher; its voucher is proposed anew.
  trigger("SelectPartner3");
  trigger("Search1");
  selectListed("BS-1");
  // Without a voucher again, the payment can be proposed and deleted.
  EXPECT_EQ(control<QPushButton>("Button15")->text(), "PROPOSE");
  EXPECT_TRUE(control<QPushButton>("Button21")->isEnabled());
}

TEST_F(PaymentPageTest, TheVoucherOfAnOtherReceiptIsCompletedByHandAndLeadsBack) {
  start();
  openFromMenu();
  newPayment(kOtherReceipt, QDate(2024, 3, 5), "30,00");
  control("Edit96")->setText("R9");
  trigger("AddpaymentproposeJV1");
  // An other receipt has no partner account, so row 2 waits for an account by hand, and Button5
  // stays disabled until 8000 is entered.
  EXPECT_FALSE(control<QPushButton>("Button5")->isEnabled()) << "row 2 has no account yet";
  cell(2, 2)->setText("8000");
  cell(2, 3)->setText("Sales");
  ASSERT_TRUE(control<QPushButton>("Button5")->isEnabled()) << form()->statusText().toStdString();
  ASSERT_TRUE(run("OpslaanExecute"));
  const std::vector<JournalLineRecord> lines = journal();
  ASSERT_EQ(lines.size(), 2u);
  // The entry REC0/1, partner 0 and type REC go onto both lines, linking the voucher to the
  // receipt.
  EXPECT_EQ(lines[0].entryNumber, "REC0/1");
  EXPECT_EQ(lines[0].partnerNumber, 0);
  EXPECT_EQ(lines[0].partnerType, "REC");
  EXPECT_EQ(lines[1].partnerType, "REC");
  EXPECT_EQ(lines[1].accountNumber.substr(0, 5), "8000 ");
  EXPECT_TRUE(payments()[0].voucherCreated);

  ASSERT_TRUE(run("leeslaatsterecordExecute"));
  // Button23 leads back to the receipt: its kind and entry are restored and the partner controls
  // are hidden.
  ASSERT_TRUE(run("Button23Click"));
  EXPECT_EQ(form()->currentPage(), JournalPage::kPaymentPage);
  EXPECT_EQ(control<QComboBox>("ComboBox6")->currentIndex(), kOtherReceipt);
  EXPECT_EQ(control("Edit96")->text(), "R9");
  EXPECT_FALSE(control("Edit9")->isVisible());

  // Another copy deleted the payment meanwhile: the jump says it found nothing.
  writePayments({});
  form()->showPage(JournalPage::kVoucherPage);
  ASSERT_TRUE(run("leeslaatsterecordExecute"));
  ASSERT_TRUE(run("Button23Click"));
  // The jump leaves the voucher page shown instead of an empty payment page.
  EXPECT_EQ(form()->currentPage(), JournalPage::kVoucherPage);
  EXPECT_EQ(form()->statusText(), "NOTHING");
  EXPECT_EQ(form()->statusKind(), StatusKind::Notice);
}

TEST_F(PaymentPageTest, AChangedPaymentVoucherKeepsItsLinksAndItsRemovalStillFreesThePayment) {
  start();
  openFromMenu();
  struct Case {
    const char* name;
    int kind;
    QString entry;
  };
  // One receipt and one payment, each 30,00 on 5 March, are completed with 8000 on row 2 before
  // saving.
  const Case cases[] = {{"an other receipt", kOtherReceipt, "REC0/1"},
                        {"an other payment", kOtherPayment, "PAY0/1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    newPayment(c.kind, QDate(2024, 3, 5), "30,00");
    trigger("AddpaymentproposeJV1");
    cell(2, 2)->setText("8000");
    ASSERT_TRUE(run("OpslaanExecute"));
    const std::string entry = c.entry.toStdString();
    // Only the lines of this case's voucher, since both cases post to the same journal.
    auto linesOfVoucher = [&] {
      std::vector<JournalLineRecord> lines;
      for (const JournalLineRecord& line : journal())
        if (line.entryNumber == entry) lines.push_back(line);
      return lines;
    };
    // The two cases' payments differ in kind, so the first three characters of the entry, REC or
    // PAY, find this case's payment.
    auto paymentMarked = [&] {
      for (const PaymentRecord& p : payments())
        if (p.kind == entry.substr(0, 3)) return p.voucherCreated;
      ADD_FAILURE() << "no payment " << entry;
      return false;
    };
    const std::vector<JournalLineRecord> posted = linesOfVoucher();
    ASSERT_EQ(posted.size(), 2u);
    ASSERT_TRUE(paymentMarked());

    // The voucher read again: its partner row stays open, and another account is chosen.
    auto selectVoucher = [&] {
      // Reads the voucher back by its date and entry through Image1Click.
      control<QDateEdit>("DateTimePicker1")->setDate(QDate(2024, 3, 5));
      control("Edit1")->setText(c.entry);
      ASSERT_TRUE(run("Image1Click"));
      ASSERT_EQ(control("Edit3")->text(), c.entry);
    };
    selectVoucher();
    ASSERT_TRUE(cell(2, 2)->isEnabled());
    // Row 2 stays editable after reading; changing 8000 to 4000 Rent saves as a change.
    cell(2, 2)->setText("4000");
    cell(2, 3)->setText("Rent");
    EXPECT_EQ(control<QPushButton>("Button5")->text(), "CHANGE");
    ASSERT_TRUE(control<QPushButton>("Button5")->isEnabled()) << form()->statusText().toStdString();
    ASSERT_TRUE(run("OpslaanExecute"));

    const std::vector<JournalLineRecord> changed = linesOfVoucher();
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[1].accountNumber.substr(0, 5), "4000 ");
    // Line by line, the invoice flag, partner number, partner type and invoice number are the same
    // as at first posting.
    for (std::size_t i = 0; i < changed.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(changed[i].invoiceAttached, posted[i].invoiceAttached);
      EXPECT_EQ(changed[i].partnerNumber, posted[i].partnerNumber);
      EXPECT_EQ(changed[i].partnerType, posted[i].partnerType);
      EXPECT_EQ(changed[i].invoiceNumber, posted[i].invoiceNumber);
    }
    EXPECT_TRUE(paymentMarked()) << "the payment keeps its voucher";

    selectVoucher();
    // Removing the changed voucher still clears the payment's voucher mark.
    ASSERT_TRUE(run("VerwijderenExecute"));
    EXPECT_TRUE(linesOfVoucher().empty());
    EXPECT_FALSE(paymentMarked()) << "the payment waits for a voucher again";
  }
}

}  // namespace
}  // namespace tallymoor
