/*
 * Drives PartnersForm through the program harness as a user would. start() brings up the program
 * with test texts, an ACME administration directory and a chart of GL accounts, and openFromMenu
 * shows the form as the main menu does. Each test then fills controls by name, runs form actions
 * by name and reads the customer or supplier file back as fixed-size records. A fixed clock makes
 * the stored timestamps predictable. Customers and suppliers live in separate files, and the combo
 * boxes choose which kind a search or a new partner uses.
 */
#include "partners/forms/partners_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "accounts/account_directive.h"
#include "platform/record_text.h"
#include "record-store/clock.h"
#include "record-store/number_format.h"
#include "record-store/record_store.h"
#include "records/gl_account_record.h"
#include "records/partner_record.h"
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

// Short, distinct texts stand in for the language texts under these numbers, so status messages
// can be matched exactly.
const std::map<int, std::string> kTestTexts = {
    {0, "Testing"},
    {kTextRequiredFieldsMissing, "FILL IN"},
    {kTextFileEmpty, "EMPTY FILE"},
    {kTextNothingFound, "NOTHING"},
    {kTextCustomer, "Customer"},
    {kTextVendor, "Vendor"},
};

// The fixed clock reports this stamp, so every partner the form stores must carry it as its
// timestamp.
constexpr const char* kStamp = "05-06-2024 10:11:12";

// Every partner built here is a customer ("CUS") with partner group 1300 and sales group 8000,
// both of which are in the default chart. Tests switch relationshipType to "VEN" for suppliers.
PartnerRecord partner(std::int32_t number, const std::string& name,
                      const std::string& bankAccount = {}) {
  PartnerRecord p;
  p.ourNumber = number;
  p.name = name;
  p.relationshipType = "CUS";
  p.bankAccountNumber = bankAccount;
  p.partnerGroup = "1300";
  p.salesCostGroups[0] = "8000";
  return p;
}

GlAccountRecord account(const std::string& number, const std::string& caption,
                        std::size_t directive = kNoDirective) {
  GlAccountRecord a;
  a.number = number;
  a.caption = caption;
  // The directive index is stored as its key. kNoDirective is the default for accounts that direct
  // nothing.
  a.accountDirective = std::string(accountDirectiveKey(directive));
  return a;
}

class PartnersFormTest : public ::testing::Test {
 protected:
  // clockOverride_ is built from clock_, which is declared before it and so is already
  // constructed. Reordering the two fields would hand over an unbuilt clock.
  PartnersFormTest() : clockOverride_(clock_) {}

  // Sets the login, the language and the administration code before running the caption routine.
  // It then creates the administration directory and writes the chart as ledger.vlt, from which
  // the account fields take their "number{caption}" texts.
  void start(const std::vector<GlAccountRecord>& chart = defaultChart()) {
    harness_.start();
    ASSERT_TRUE(harness_.program().started());
    session().systemParameters.lastLogin = "CLERK";
    session().language = languageOf(kTestTexts);
    session().administrationCode = "ACME";
    runCaptionRoutine(harness_.program().forms());
    std::filesystem::create_directories(directory());
    recordStore().administrationDirectory = directory();
    testing::writeRecords(directory() + "ledger.vlt", chart);
  }
  // Account 100 sorts before 1000, the two sales accounts 8000 and 8100 share one directive, and
  // no account is directed at the fields that the tests expect to stay empty.
  static std::vector<GlAccountRecord> defaultChart() {
    return {account("100", "Petty cash"),
            account("1000", "Cash"),
            account("1300", "Debtors", kCustomerGroup),
            account("1600", "Creditors", kSupplierGroup),
            account("1810", "VAT high", kVatSalesAccount1),
            account("8000", "Sales", kSalesAccount1),
            account("8100", "Sales abroad", kSalesAccount1),
            account("4000", "Purchases", kPurchaseAccount1)};
  }

  // The harness returns a plain form, and the cast relies on "Tpartners2" being the PartnersForm.
  PartnersForm* form() { return static_cast<PartnersForm*>(harness_.form("Tpartners2")); }
  // As the main menu does it: "GLA" opened and handed over, the form shown.
  void openFromMenu() {
    ASSERT_TRUE(harness_.showFromMenu("Tpartners2"));
    ASSERT_TRUE(form()->isVisible());
    EXPECT_FALSE(recordStore().isSetOpen()) << "the handed-over set is closed by the form";
  }
  template <typename Control = QLineEdit>
  Control* control(const char* name) {
    return harness_.control<Control>("Tpartners2", name);
  }
  QComboBox* accountField(const char* name) { return control<QComboBox>(name); }
  bool run(const char* action) { return harness_.run("Tpartners2", action); }

  // Paths are joined by plain concatenation, so baseDataDirectory has to end with a separator.
  std::string directory() { return recordStore().baseDataDirectory + "ACME/"; }
  std::string customerFile() { return directory() + "customer.vlt"; }
  std::string supplierFile() { return directory() + "supplier.vlt"; }
  std::vector<PartnerRecord> partnersIn(const std::string& path) {
    std::vector<PartnerRecord> result;
    // A missing file reads as no partners, so a test can check that nothing was stored before the
    // file exists.
    if (!std::filesystem::exists(path)) return result;
    const std::string contents = testing::readFile(path);
    // A length that is not a multiple of the record size is reported, and the loop then decodes
    // only the whole records, skipping any trailing fragment.
    EXPECT_EQ(contents.size() % PartnerRecord::kSize, 0u);
    for (std::size_t at = 0; at + PartnerRecord::kSize <= contents.size();
         at += PartnerRecord::kSize)
      result.push_back(PartnerRecord::decode(
          Bytes(contents.begin() + static_cast<std::ptrdiff_t>(at),
                contents.begin() + static_cast<std::ptrdiff_t>(at + PartnerRecord::kSize))));
    return result;
  }
  std::string contentsOf(const std::string& path) {
    return std::filesystem::exists(path) ? testing::readFile(path) : std::string("<none>");
  }

  // A new customer with the two required accounts and a name.
  void fillNewCustomer(const QString& name) {
    // Button4Click starts a new partner. Index 0 of ComboBox1 is the customer kind. Edit34 and
    // Edit35 are the two required accounts, typed in the "number{caption}" form that the fields
    // show.
    ASSERT_TRUE(run("Button4Click"));
    control<QComboBox>("ComboBox1")->setCurrentIndex(0);
    control("Edit1")->setText(name);
    accountField("Edit34")->setEditText("1300{Debtors}");
    accountField("Edit35")->setEditText("8000{Sales}");
  }
  void search(const QString& text) {
    control("Edit30")->setText(text);
    ASSERT_TRUE(run("Button1Click"));
  }
  static void leave(QWidget* field) {
    // A focus-out event sent straight to the field runs its leave handling without moving the real
    // focus.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &focusOut);
  }
  // Tab 0 shows one partner and tab 2 the list of search results.
  int tab() { return control<QTabWidget>("TabControl1")->currentIndex(); }
  QStringList listedNames() {
    QStringList names;
    for (const PartnerRecord& p : form()->listedPartners()) names << fromRecordText(p.name);
    return names;
  }

  FixedClock clock_{kStamp};
  ProgramClockOverride clockOverride_;
  ProgramHarness harness_;
};

// --- numbering and the start value -----------------------------------------------------------

TEST_F(PartnersFormTest, TheFirstCustomerAsksForTheStartValueAndTheNextOnesFollowIt) {
  // The customer file does not exist yet, so the first save must not store the partner until a
  // start value is given.
  start();
  openFromMenu();
  control<QComboBox>("ComboBox2")->setCurrentIndex(0);
  fillNewCustomer("Alpha Ltd");
  ASSERT_TRUE(run("SavepartnerExecute"));
  ASSERT_EQ(harness_.desktop().messages.size(), 1) << form()->statusText().toStdString();
  // Exactly one message appears, about generating a new file, and Edit26 opens for the start
  // value.
  EXPECT_TRUE(harness_.desktop().messages[0].startsWith("The system has to generate a new file"));
  EXPECT_TRUE(partnersIn(customerFile()).empty()) << "nothing is stored before the start value";
  EXPECT_TRUE(control("Edit26")->isEnabled());

  control("Edit26")->setText("1000");
  // With 1000 typed, the save goes through. Later new customers continue from the last number,
  // 1001 and then 1002, without asking again.
  ASSERT_TRUE(run("SavepartnerExecute"));
  fillNewCustomer("Beta Ltd");
  ASSERT_TRUE(run("SavepartnerExecute"));
  fillNewCustomer("Gamma Ltd");
  ASSERT_TRUE(run("SavepartnerExecute"));

  const auto stored = partnersIn(customerFile());
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[0].ourNumber, 1000);
  EXPECT_EQ(stored[2].ourNumber, 1002);
  EXPECT_EQ(stored[2].name, "Gamma Ltd");
  EXPECT_EQ(stored[2].relationshipType, "CUS");
  // Edit34 held "1300{Debtors}", and only the number before the brace is stored.
  EXPECT_EQ(stored[2].partnerGroup, "1300") << "the number before the brace";
  EXPECT_EQ(stored[2].salesCostGroups[0], "8000");
  EXPECT_EQ(stored[2].userId, "CLERK");
  EXPECT_EQ(stored[2].timestamp, kStamp);
  EXPECT_EQ(control("Edit26")->text(), "1002");
  // After the save, Edit26 shows the stored number and closes again, and the kind can no longer
  // change.
  EXPECT_FALSE(control("Edit26")->isEnabled());
  EXPECT_FALSE(control<QComboBox>("ComboBox1")->isEnabled()) << "a stored partner keeps its kind";
  EXPECT_EQ(harness_.desktop().messages.size(), 1);
}

TEST_F(PartnersFormTest, TheStartValueMessageSpeaksTheLanguageOfTheInterface) {
  start();
  // Set before the form opens, so the start-value message comes out in German while the test texts
  // stay as installed.
  session().languageName = "Deutsch";
  openFromMenu();
  control<QComboBox>("ComboBox2")->setCurrentIndex(0);
  fillNewCustomer("Alpha");
  ASSERT_TRUE(run("SavepartnerExecute"));
  ASSERT_EQ(harness_.desktop().messages.size(), 1);
  EXPECT_TRUE(harness_.desktop().messages[0].startsWith(
      QString::fromUtf8("Das System erstellt eine neue Datei. Erst jetzt k\xC3\xB6nnen Sie")));
}

TEST_F(PartnersFormTest, AStartValueBelowOneIsRefusedAndNothingIsStored) {
  start();
  openFromMenu();
  control<QComboBox>("ComboBox2")->setCurrentIndex(0);
  fillNewCustomer("Alpha");
  ASSERT_TRUE(run("SavepartnerExecute"));
  // Zero, a negative number and empty text are each refused with an error that names the lower
  // bound, and the file stays absent.
  for (const char* typed : {"0", "-5", ""}) {
    SCOPED_TRACE(typed);
    control("Edit26")->setText(typed);
    ASSERT_TRUE(run("SavepartnerExecute"));
    EXPECT_EQ(form()->statusKind(), StatusKind::Error);
    EXPECT_TRUE(form()->statusText().contains("at least 1"));
    EXPECT_TRUE(partnersIn(customerFile()).empty());
  }
}

TEST_F(PartnersFormTest, AStartValueTypedAfterAnotherCopyStoredTheFirstPartnerAppends) {
  start();
  openFromMenu();
  control<QComboBox>("ComboBox2")->setCurrentIndex(0);
  fillNewCustomer("Mine");
  ASSERT_TRUE(run("SavepartnerExecute"));  // asks for the start value
  // Meanwhile another copy of the program stores the file's first customer.
  testing::writeRecords(customerFile(), std::vector{partner(1, "Theirs")});
  control("Edit26")->setText("1");
  ASSERT_TRUE(run("SavepartnerExecute"));

  const auto stored = partnersIn(customerFile());
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].name, "Theirs") << "the other copy's partner is kept";
  EXPECT_EQ(stored[1].name, "Mine");
  EXPECT_EQ(stored[1].ourNumber, 2);
  EXPECT_EQ(control("Edit26")->text(), "2");
}

// --- required fields and bad input -----------------------------------------------------------

TEST_F(PartnersFormTest, MissingRequiredAccountsAreMarkedAndNothingIsStored) {
  start();
  testing::writeRecords(customerFile(), std::vector{partner(1, "First")});
  openFromMenu();
  const std::string before = contentsOf(customerFile());
  fillNewCustomer("Second");
  // Clearing one required account is enough: only that field is marked yellow and the other keeps
  // its normal look.
  accountField("Edit34")->setEditText("");
  ASSERT_TRUE(run("SavepartnerExecute"));
  EXPECT_EQ(form()->statusText(), "FILL IN");
  EXPECT_EQ(form()->statusKind(), StatusKind::Error);
  EXPECT_TRUE(accountField("Edit34")->styleSheet().contains("yellow"));
  EXPECT_FALSE(accountField("Edit35")->styleSheet().contains("yellow"));
  // Comparing the whole file shows that nothing at all was written, not only that no record was
  // added.
  EXPECT_EQ(contentsOf(customerFile()), before);
}

TEST_F(PartnersFormTest, ANumberFieldThatIsNoNumberStopsTheSaveWithNothingWritten) {
  start();
  testing::writeRecords(customerFile(), std::vector{partner(1, "First")});
  openFromMenu();
  const std::string before = contentsOf(customerFile());
  fillNewCustomer("Second");
  control("Edit37")->setText("-");  // the filter keeps a leading minus sign
  ASSERT_TRUE(run("SavepartnerExecute"));
  EXPECT_EQ(form()->statusKind(), StatusKind::Error);
  // The lone minus passes the input filter but does not convert, so the save stops before any
  // write.
  EXPECT_TRUE(form()->statusText().contains("not a valid integer"));
  EXPECT_EQ(contentsOf(customerFile()), before);
}

TEST_F(PartnersFormTest, TypedTextIsCutToItsFieldWidth) {
  start();
  testing::writeRecords(customerFile(), std::vector{partner(1, "First")});
  openFromMenu();
  // A name of 80 characters, a number of 40 and a memo of 150 come out cut to 50, 15 and 100
  // characters, the widths of those fields in the record.
  fillNewCustomer(QString(80, 'N'));
  control("Edit27")->setText(QString(40, 'T'));
  control<QPlainTextEdit>("Memo1")->setPlainText(QString(150, 'm'));
  ASSERT_TRUE(run("SavepartnerExecute"));
  const auto stored = partnersIn(customerFile());
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[1].name, std::string(50, 'N'));
  EXPECT_EQ(stored[1].theirNumber, std::string(15, 'T'));
  EXPECT_EQ(stored[1].memo, std::string(100, 'm'));
}

TEST_F(PartnersFormTest, ASaveThatCannotOpenItsFileShowsTheReasonAndWritesNothing) {
  start();
  openFromMenu();
  fillNewCustomer("Alpha");
  // The administration directory now points at a subdirectory that does not exist, so opening the
  // customer file fails.
  recordStore().administrationDirectory = directory() + "gone/";
  ASSERT_TRUE(run("SavepartnerExecute"));
  ASSERT_EQ(harness_.desktop().messages.size(), 1);
  // The message carries the IO error code.
  EXPECT_TRUE(harness_.desktop().messages[0].contains("IO errorcode: cus"));
  // Neither the directory nor the file may be created by the failed save.
  EXPECT_FALSE(std::filesystem::exists(directory() + "gone"));
  EXPECT_FALSE(std::filesystem::exists(customerFile()));
}

// --- change and stored values ----------------------------------------------------------------

TEST_F(PartnersFormTest, AChangedPartnerIsWrittenInItsOwnPlaceKeepingWhatTheFormDoesNotShow) {
  start();
  PartnerRecord second = partner(11, "Second");
  second.companyName = "kept company";
  second.creditLimit = 12.34;
  second.discountRate = 2.125;
  second.suspendedDate = "20240301";
  testing::writeRecords(customerFile(),
                        std::vector{partner(10, "First"), second, partner(12, "Third")});
  // With no decimals shown, the credit limit 12.34 appears without cents. The save must keep the
  // stored value rather than read back the shown text.
  numberFormat().decimals = 0;
  openFromMenu();
  control<QComboBox>("ComboBox2")->setCurrentIndex(0);
  // Edit28 takes a partner number, and Button1Click searches for it. Only partner 11 matches, so
  // it loads at once.
  control("Edit28")->setText("11");
  ASSERT_TRUE(run("Button1Click"));
  ASSERT_TRUE(form()->loadedPartner());
  EXPECT_EQ(control("Edit1")->text(), "Second");
  // CheckBox4 is ticked because the record has a suspended date, which DateTimePicker1 shows.
  EXPECT_TRUE(control<QCheckBox>("CheckBox4")->isChecked());
  EXPECT_EQ(control<QDateEdit>("DateTimePicker1")->date(), QDate(2024, 3, 1));
  control("Edit1")->setText("Second renamed");
  ASSERT_TRUE(run("SavepartnerExecute"));
  numberFormat().decimals = 2;

  const auto stored = partnersIn(customerFile());
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[0].name, "First");
  EXPECT_EQ(stored[2].name, "Third");
  // Only the name the test changed differs; the record keeps its place, between First and Third.
  EXPECT_EQ(stored[1].name, "Second renamed");
  EXPECT_EQ(stored[1].ourNumber, 11);
  EXPECT_EQ(stored[1].companyName, "kept company");
  EXPECT_EQ(stored[1].creditLimit, 12.34) << "a limit shown without cents keeps them";
  EXPECT_EQ(stored[1].discountRate, 2.125);
  EXPECT_EQ(stored[1].suspendedDate, "20240301");
}

TEST_F(PartnersFormTest, AChangedAmountTextIsReadAsTyped) {
  start();
  PartnerRecord first = partner(1, "First");
  first.creditLimit = 12.34;
  testing::writeRecords(customerFile(), std::vector{first});
  openFromMenu();
  control<QComboBox>("ComboBox2")->setCurrentIndex(0);
  search("First");
  // Once the amount text has been changed, the comma text "500,5" is read as 500.5. Unticking
  // CheckBox4 clears the suspended date.
  control("Edit32")->setText("500,5");
  control<QCheckBox>("CheckBox4")->setChecked(false);
  ASSERT_TRUE(run("SavepartnerExecute"));
  EXPECT_EQ(partnersIn(customerFile())[0].creditLimit, 500.5);
  EXPECT_EQ(partnersIn(customerFile())[0].suspendedDate, "");
}

// --- account fields --------------------------------------------------------------------------

TEST_F(PartnersFormTest, AStoredAccountShowsAsExactlyThatAccountOrStaysAsStored) {
  start();
  PartnerRecord p = partner(1, "First");
  p.partnerGroup = "1000";  // beside account 100, which sorts before it
  p.vatGroup1 = "999";      // no longer in the chart
  testing::writeRecords(customerFile(), std::vector{p});
  openFromMenu();
  control<QComboBox>("ComboBox2")->setCurrentIndex(0);
  search("First");
  // The lookup is exact: "1000" must show Cash and not account 100, even though 100 sorts first
  // and shares the leading digits.
  EXPECT_EQ(accountField("Edit34")->currentText(), "1000{Cash}");
  EXPECT_EQ(accountField("Edit31")->currentText(), "999");
  // An account no longer in the chart is shown as stored and raises a warning that names it.
  EXPECT_EQ(form()->statusKind(), StatusKind::Warning);
  EXPECT_TRUE(form()->statusText().contains("999"));

  leave(accountField("Edit31")->lineEdit());  // left as shown: stays
  ASSERT_TRUE(run("SavepartnerExecute"));
  const auto stored = partnersIn(customerFile());
  EXPECT_EQ(stored[0].partnerGroup, "1000");
  // Both stored values survive the save unchanged, including the unknown 999.
  EXPECT_EQ(stored[0].vatGroup1, "999");
}

TEST_F(PartnersFormTest, LeavingAnAccountFieldWithATextThatNamesNoAccount) {
  start();
  openFromMenu();
  struct Case {
    const char* field;
    QString typed;
    QString expected;
  };
  // A required field falls back to the chart's first account, 100, and an optional one to empty. A
  // known number matches whatever the caption's case and takes the chart's spelling.
  const Case cases[] = {
      {"Edit35", "nonsense", "100{Petty cash}"},               // required: the first account
      {"Edit31", "nonsense", ""},                              // optional: empty
      {"Edit36", "8100{sales abroad}", "8100{Sales abroad}"},  // case does not matter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    accountField(c.field)->setEditText(c.typed);
    leave(accountField(c.field)->lineEdit());
    EXPECT_EQ(accountField(c.field)->currentText(), c.expected);
  }
}

TEST_F(PartnersFormTest, DefaultAccountsAreTheKindsDirectivesTheLastAccountWinning) {
  start();
  openFromMenu();
  control<QComboBox>("ComboBox2")->setCurrentIndex(0);
  ASSERT_TRUE(run("Button4Click"));
  // Button12Click fills in the default accounts that the chart's directives give for the chosen
  // kind. Both 8000 and 8100 are sales account 1, and the later one in the chart wins.
  ASSERT_TRUE(run("Button12Click"));
  EXPECT_EQ(accountField("Edit34")->currentText(), "1300{Debtors}");
  EXPECT_EQ(accountField("Edit35")->currentText(), "8100{Sales abroad}");
  EXPECT_EQ(accountField("Edit31")->currentText(), "1810{VAT high}");
  // No account is directed at Edit36, so it stays empty.
  EXPECT_EQ(accountField("Edit36")->currentText(), "");

  control<QComboBox>("ComboBox2")->setCurrentIndex(1);
  ASSERT_TRUE(run("Button4Click"));
  ASSERT_TRUE(run("Button12Click"));
  // The supplier kind takes the creditors group and the purchase account, and it gets no VAT
  // account because the chart directs only a sales VAT account.
  EXPECT_EQ(accountField("Edit34")->currentText(), "1600{Creditors}");
  EXPECT_EQ(accountField("Edit35")->currentText(), "4000{Purchases}");
  EXPECT_EQ(accountField("Edit31")->currentText(), "");
}

// --- search and paging -----------------------------------------------------------------------

TEST_F(PartnersFormTest, AnEmptySearchPagesThroughTheFileAHundredAtATime) {
  start();
  std::vector<PartnerRecord> many;
  // 250 partners numbered 1 to 250 give pages of 100, 100 and 50.
  for (int i = 0; i < 250; ++i) many.push_back(partner(1 + i, "P" + std::to_string(1 + i)));
  testing::writeRecords(customerFile(), many);
  openFromMenu();
  control<QComboBox>("ComboBox2")->setCurrentIndex(0);
  ASSERT_TRUE(run("Button1Click"));
  auto* previous = control<QPushButton>("BitBtn1");
  auto* next = control<QPushButton>("BitBtn2");
  struct Page {
    const char* step;
    std::size_t rows;
    std::int32_t first;
    bool previousShown, nextShown;
  };
  // Previous is hidden on the first page and next on the last. Stepping back from the page at 201
  // returns to 101 and then to 1, and the list tab stays current throughout.
  const Page pages[] = {{"", 100, 1, false, true},
                        {"BitBtn2Click", 100, 101, true, true},
                        {"BitBtn2Click", 50, 201, true, false},
                        {"BitBtn1Click", 100, 101, true, true},
                        {"BitBtn1Click", 100, 1, false, true}};
  for (const Page& page : pages) {
    SCOPED_TRACE(std::string("after ") + page.step);
    if (*page.step) {
      ASSERT_TRUE(run(page.step));
    }
    ASSERT_EQ(form()->listedPartners().size(), page.rows);
    EXPECT_EQ(form()->listedPartners().front().ourNumber, page.first);
    // The grid rows must match the partners the form holds for the page.
    EXPECT_EQ(control<QTableWidget>("StringGrid1")->rowCount(), static_cast<int>(page.rows));
    EXPECT_EQ(!previous->isHidden(), page.previousShown);
    EXPECT_EQ(!next->isHidden(), page.nextShown);
    EXPECT_EQ(tab(), 2);
  }
}

TEST_F(PartnersFormTest, ASearchTextFindsNamesAndBankAccountsAndOneHitLoadsAtOnce) {
  start();
  testing::writeRecords(customerFile(),
                        std::vector{partner(1, "Bankside Ltd"), partner(2, "Other", "NL99BANK01"),
                                    partner(3, "Unrelated", "NL11RABO02")});
  openFromMenu();
  control<QComboBox>("ComboBox2")->setCurrentIndex(0);
  // The search ignores case and looks at names and bank account numbers: "bank" finds "Bankside
  // Ltd" by its name and "Other" by its account.
  search("bank");
  EXPECT_EQ(listedNames(), QStringList({"Bankside Ltd", "Other"}));
  EXPECT_EQ(tab(), 2);
  // Column 5 of the grid shows the bank account.
  EXPECT_EQ(control<QTableWidget>("StringGrid1")->item(1, 5)->text(), "NL99BANK01");

  control<QTableWidget>("StringGrid1")->setCurrentCell(1, 1);
  // Selecteerrow loads the partner of the current grid row, here the second, and switches back to
  // tab 0.
  ASSERT_TRUE(run("Selecteerrow"));
  ASSERT_TRUE(form()->loadedPartner());
  EXPECT_EQ(form()->loadedPartner()->ourNumber, 2);
  EXPECT_EQ(control("Edit1")->text(), "Other");
  EXPECT_EQ(tab(), 0);

  search("unrel");
  EXPECT_EQ(control("Edit26")->text(), "3") << "a single hit is loaded without the list";
  EXPECT_EQ(tab(), 0);
}

TEST_F(PartnersFormTest, NothingFoundSaysWhetherTheFileIsEmpty) {
  start();
  openFromMenu();
  control<QComboBox>("ComboBox2")->setCurrentIndex(1);
  // The supplier kind is chosen and no supplier file exists, so the notice says the file is empty.
  search("x");
  EXPECT_EQ(form()->statusText(), "EMPTY FILE");
  EXPECT_EQ(form()->statusKind(), StatusKind::Notice);
  testing::writeRecords(supplierFile(), std::vector{partner(1, "Supplier")});
  // Once the file holds a partner, a miss reports that nothing was found and lists nobody.
  search("nobody");
  EXPECT_EQ(form()->statusText(), "NOTHING");
  EXPECT_TRUE(form()->listedPartners().empty());
}

TEST_F(PartnersFormTest, CustomerAndSupplierWithOneNumberAreDifferentPartners) {
  start();
  testing::writeRecords(customerFile(), std::vector{partner(1000, "A customer")});
  PartnerRecord supplier = partner(1000, "A supplier");
  supplier.relationshipType = "VEN";
  testing::writeRecords(supplierFile(), std::vector{supplier});
  openFromMenu();
  for (auto [kind, name] : {std::pair{PartnerKind::Customer, "A customer"},
                            std::pair{PartnerKind::Supplier, "A supplier"}}) {
    SCOPED_TRACE(name);
    // Each kind searches its own file, so the number 1000 finds a different partner for customer
    // and supplier.
    form()->searchPartner(kind, "1000", PartnerKeyUse::EveryCriterion);
    ASSERT_TRUE(form()->loadedPartner());
    EXPECT_EQ(form()->loadedPartner()->name, name);
    EXPECT_EQ(form()->loadedKind(), kind);
  }
}

// --- use by journal entry --------------------------------------------------------------------

TEST_F(PartnersFormTest, AFixedKindAndAPresetGoIntoTheNewPartnerOnce) {
  start();
  PartnerRecord supplier = partner(1, "Existing");
  supplier.relationshipType = "VEN";
  testing::writeRecords(supplierFile(), std::vector{supplier});
  // Both calls come before the form opens, so the new partner starts with the preset texts and the
  // kind fixed to supplier, index 1, with the combo box disabled.
  form()->fixPartnerKind(PartnerKind::Supplier);
  form()->presetNewPartner("New supplier", "NL01BANK0123", "New supplier BV");
  openFromMenu();
  EXPECT_EQ(control("Edit1")->text(), "New supplier");
  EXPECT_EQ(control("Edit20")->text(), "NL01BANK0123");
  EXPECT_EQ(control("Edit41")->text(), "New supplier BV");
  EXPECT_FALSE(control<QComboBox>("ComboBox1")->isEnabled());
  EXPECT_EQ(control<QComboBox>("ComboBox1")->currentIndex(), 1);
  accountField("Edit34")->setEditText("1600{Creditors}");
  accountField("Edit35")->setEditText("4000{Purchases}");
  ASSERT_TRUE(run("SavepartnerExecute"));
  const auto stored = partnersIn(supplierFile());
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[1].relationshipType, "VEN");
  EXPECT_EQ(stored[1].bankAccountNumber, "NL01BANK0123");
  // The supplier file already holds number 1, so the new partner gets 2 without a prompt for a
  // start value.
  EXPECT_EQ(form()->loadedPartner()->ourNumber, 2);

  ASSERT_TRUE(run("Button4Click"));
  // The next new partner starts without the preset but keeps the fixed kind until
  // releasePartnerKind is called.
  EXPECT_EQ(control("Edit1")->text(), "") << "the preset is used once";
  EXPECT_EQ(control<QComboBox>("ComboBox1")->currentIndex(), 1);
  form()->releasePartnerKind();
}

// --- tabs, help and language -----------------------------------------------------------------

TEST_F(PartnersFormTest, TheTabsGoRoundAndHelpFollowsTheTab) {
  start();
  openFromMenu();
  // Each ToolButton16Click moves to the next tab and wraps from the last back to the first, and
  // the help marker follows the tab.
  const QString markers[] = {"<SUP02>", "<SUP05>", "<SUP00>"};
  for (const QString& marker : markers) {
    SCOPED_TRACE(marker.toStdString());
    ASSERT_TRUE(run("ToolButton16Click"));
    EXPECT_EQ(form()->helpMarker(), marker);
  }
  // ToolButton12Click then steps back one, wrapping from the first tab to the tab with marker
  // SUP05.
  ASSERT_TRUE(run("ToolButton12Click"));
  EXPECT_EQ(form()->helpMarker(), "<SUP05>");
}

TEST_F(PartnersFormTest, CaptionsFollowTheLanguageAndTheKind) {
  // Installs the shipped language file, so the captions come from the real texts rather than from
  // kTestTexts.
  harness_.installShippedFiles();
  start();
  struct Case {
    const char* language;
    QString ourNumber, listTab, sales1, cost1, customer;
  };
  const Case cases[] = {
      {"English", "Our number", "Partner list", "Sales group 1", "Cost category 1", "Customer"},
      {"Nederlands", "Ons nummer", "Relatielijst", "Omzetgroep 1", "Kostengroep 1", "Klant"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // The language changes between openings. Each pass closes the form and processes events, so
    // the next opening builds its captions afresh.
    harness_.useLanguage(c.language);
    openFromMenu();
    EXPECT_EQ(control<QLabel>("Label28")->text(), c.ourNumber);
    EXPECT_EQ(control<QTabWidget>("TabControl1")->tabText(2), c.listTab);
    EXPECT_EQ(control<QTableWidget>("StringGrid1")->horizontalHeaderItem(0)->text(), c.ourNumber);
    control<QComboBox>("ComboBox1")->setCurrentIndex(0);
    EXPECT_EQ(control<QComboBox>("ComboBox1")->currentText(), c.customer);
    EXPECT_EQ(control<QLabel>("Label34")->text(), c.sales1);
    // The label is the kind's caption followed by " group", which stays the same in both
    // languages.
    EXPECT_EQ(control<QLabel>("Label35")->text(), c.customer + " group");
    control<QComboBox>("ComboBox1")->setCurrentIndex(1);
    // Switching the kind to supplier relabels the first account group as a cost category.
    EXPECT_EQ(control<QLabel>("Label34")->text(), c.cost1);
    form()->close();
    harness_.processEvents();
  }
}

}  // namespace
}  // namespace tallymoor
