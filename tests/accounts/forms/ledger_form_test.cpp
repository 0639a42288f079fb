/*
 * Tests LedgerForm, the form named TLedger that edits the GlAccountRecord list, by driving it
 * through a ProgramHarness as a user would. Each test fills an Administration with accounts,
 * journal lines, freezes and partners. start() writes these as record files under data/ACME before
 * the program starts, then sets session values and the test language. openFromMenu() must come
 * next. The helpers then find widgets by object name, run the form's slots by name and read the
 * grid up to form()->count() rows, and results are checked in the grid, the status line, desktop
 * messages and the bytes of ledger.vlt.
 */
#include "accounts/forms/ledger_form.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "administrations/admin_settings.h"
#include "journal/blank_padded_text.h"
#include "platform/record_text.h"
#include "record-store/number_format.h"
#include "record-store/record_store.h"
#include "record-store/system_error.h"
#include "records/freeze_record.h"
#include "records/gl_account_record.h"
#include "records/gl_category_record.h"
#include "records/journal_line_record.h"
#include "records/partner_record.h"
#include "startup/forms/caption_routine.h"
#include "startup/language_text_numbers.h"
#include "startup/session.h"
#include "support/keys.h"
#include "support/program_harness.h"
#include "support/record_file_contents.h"
#include "support/test_language.h"

namespace tallymoor {
namespace {

using testing::AsUnprivilegedUser;
using testing::fileOf;
using testing::languageOf;
using testing::ProgramHarness;

// A language whose texts tell every caption and message apart.
const std::map<int, std::string> kTestTexts = {
    {0, "Testing"},
    {kTextLedgerNumber, "Number"},
    {kTextAccountCaption, "Caption"},
    {kTextLedgerCategory, "Category"},
    {kTextDebit, "DEB"},
    {kTextCredit, "CRE"},
    {kTextProfit, "PRO"},
    {kTextTransfer, "TRA"},
    {kTextStartDate, "From"},
    {kTextAmountOnPeriodStart, "At freeze"},
    {kTextGlSystemNeeds, "Needs"},
    {kTextFirstDesignation, "Customers"},
    {kTextFirstDesignation + 13 * kTextDesignationStep, "Discount taken"},
    {kTextTopOfList, "TOP"},
    {kTextListLimit, "LIMIT"},
    {kTextEntryInUse, "IN USE"},
    {kTextEntryExists, "EXISTS"},
    {kTextUnknownVatGroup, "UNKNOWN VAT"},
    {kTextCategoryRequired, "CATEGORY"},
    {kTextInvalidAccountNumber, "BAD NUMBER"},
};

// The same texts in another language.
const std::map<int, std::string> kOtherTexts = {
    {0, "Other"},
    {kTextLedgerNumber, "Nummer"},
    {kTextAccountCaption, "Naam"},
    {kTextDebit, "Debet"},
    {kTextCredit, "Kredit"},
    {kTextProfit, "Winst"},
    {kTextTransfer, "Overboeking"},
    {kTextStartDate, "Vanaf"},
    {kTextGlSystemNeeds, "Nodig"},
    {kTextFirstDesignation, "Klanten"},
};

// Every chart record and category carries this stamp, so an account the form leaves untouched must
// come back byte for byte equal to its kChart record (see the add test).
constexpr const char* kStamp = "03-04-2023 09:08:07";
// start() stores this as the last login; the add test expects the saved user "CHIEFACCOU", so a
// save keeps only its first ten characters.
constexpr const char* kLoginUser = "CHIEFACCOUNTANT";

// Caption and lead derive from the number, e.g. account("1000") gives caption "Account 1000" and
// lead "L1000"; the category "Assets" is one that start() writes to ledgerct.vlt, and the start
// amount is 10.5 unless a test changes it.
GlAccountRecord account(const std::string& number, const std::string& type = "D",
                        const std::string& startDate = "20240101") {
  GlAccountRecord a;
  a.number = number;
  a.caption = "Account " + number;
  a.type = type;
  a.category = "Assets";
  a.lead = "L" + number;
  a.startDate = startDate;
  a.startAmount = 10.5;
  a.user = "SYSTEM";
  a.timestamp = kStamp;
  return a;
}

// Only the name varies; every category is of the balance sheet kind and stamped like the accounts.
GlCategoryRecord category(const std::string& name) {
  return {kBalanceSheetKind, name, "SYSTEM", kStamp};
}

// All lines belong to entry "1". The account number is blank padded to the record's field width,
// the form as it is stored in book.vlt.
JournalLineRecord line(const std::string& date, const std::string& number, double debit,
                       double credit) {
  JournalLineRecord r;
  r.date = date;
  r.entryNumber = "1";
  r.accountNumber = blankPadded(number, JournalLineRecord::kAccountNumberWidth);
  r.debit = debit;
  r.credit = credit;
  return r;
}

// Only toDate and the leading slots of entries are set; the slots after the given entries keep
// their default values.
FreezeRecord freezeEndingOn(const std::string& toDate,
                            const std::vector<FreezeAccountEntry>& entries = {}) {
  FreezeRecord freeze;
  freeze.toDate = toDate;
  for (std::size_t i = 0; i < entries.size(); ++i) freeze.entries[i] = entries[i];
  return freeze;
}

// The grid lists accounts in text order, so "010" precedes "02" and a new "0100" lands between
// them. One account of each type D, C, P and T lets the type column show every type caption.
const std::vector<GlAccountRecord> kChart = {account("010"), account("02", "C"), account("1000"),
                                             account("8000", "P"), account("9000", "T")};

// The record lists that start() writes; accounts default to kChart and the rest to empty, so a
// test sets only what it needs.
struct Administration {
  std::vector<GlAccountRecord> accounts = kChart;
  std::vector<JournalLineRecord> journal;
  std::vector<FreezeRecord> freezes;
  std::vector<PartnerRecord> customers;
  std::vector<PartnerRecord> suppliers;
};

// The program started with administration ACME chosen, its book year starting on 1 January
// 2024, the test language applied and a user logged in.
class LedgerFormTest : public ::testing::Test {
 protected:
  // The files must exist before harness_.start() so the program's load finds them; session and
  // settings values are set before any form is shown, so the form reads them when opened.
  void start(const Administration& a = {}) {
    std::filesystem::create_directories(harness_.path("data/ACME"));
    testing::writeFile(file("ledgerct.vlt"), fileOf(std::vector<GlCategoryRecord>{
                                                 category("Assets"), category("Costs")}));
    testing::writeFile(file("ledger.vlt"), fileOf(a.accounts));
    testing::writeFile(file("book.vlt"), fileOf(a.journal));
    testing::writeFile(file("freeze.vlt"), fileOf(a.freezes));
    testing::writeFile(file("customer.vlt"), fileOf(a.customers));
    testing::writeFile(file("supplier.vlt"), fileOf(a.suppliers));
    harness_.start();
    ASSERT_TRUE(harness_.program().started());
    session().systemParameters.lastLogin = kLoginUser;
    // These two names become entries 1 and 2 of the VAT box; an account whose VAT group matches
    // neither draws a warning on load.
    session().systemParameters.taxGroup1[0].name = "High";
    session().systemParameters.taxGroup2[1].name = "Low";
    session().administrationCode = "ACME";
    currentSettings().startDate = "20240101";
    useLanguage(kTestTexts);
  }

  // Setting the language alone changes no captions; the caption routine over all forms applies it,
  // so a switch while TLedger is open shows at once.
  void useLanguage(const std::map<int, std::string>& texts) {
    session().language = languageOf(texts);
    runCaptionRoutine(harness_.program().forms());
  }

  // The harness looks the form up by the name "TLedger"; the cast relies on that form being a
  // LedgerForm.
  LedgerForm* form() { return static_cast<LedgerForm*>(harness_.form("TLedger")); }

  // As the main menu does it: open the set, then show the form in place of the menu.
  void openFromMenu() {
    ASSERT_TRUE(harness_.showFromMenu("TLedger"));
    ASSERT_TRUE(form()->isVisible());
    // Loading must leave the record store's set closed; the failure tests check the same after
    // their errors.
    ASSERT_FALSE(recordStore().isSetOpen());
  }

  // Finds a child of TLedger by object name, typed as Control; most entry fields are line edits,
  // hence the default.
  template <typename Control = QLineEdit>
  Control* control(const char* name) {
    return harness_.control<Control>("TLedger", name);
  }
  QTableWidget* grid() { return control<QTableWidget>("StringGrid1"); }
  // Every call in the tests asserts this result true, so a slot the harness cannot run stops the
  // test at once.
  bool run(const char* slot) { return harness_.run("TLedger", slot); }
  QAction* action(const char* name) { return form()->findChild<QAction*>(name); }

  // Rows are counted by form()->count(), not by the grid, so rows beyond the accounts are never
  // read; a missing item yields an empty string to keep positions aligned with numbers().
  QStringList column(int index) {
    QStringList cells;
    for (int row = 0; row < form()->count(); ++row) {
      QTableWidgetItem* item = grid()->item(row, index);
      cells << (item ? item->text() : QString());
    }
    return cells;
  }
  QStringList numbers() { return column(LedgerForm::kNumberColumn); }
  // Selecting takes the account out of the list into the entry fields: the count drops by one, as
  // the keyboard test shows with 5 becoming 4. Loops that select therefore run AddExecute after
  // each check to put the account back.
  void select(const QString& number) {
    const int row = static_cast<int>(numbers().indexOf(number));
    ASSERT_GE(row, 0) << number.toStdString();
    grid()->setCurrentCell(row, LedgerForm::kNumberColumn);
    ASSERT_TRUE(run("SelectExecute"));
  }
  // Types a new account into the entry fields.
  void enter(const QString& number, const QString& categoryText = "Assets") {
    control("MaskEdit1")->setText(number);
    control("Edit5")->setText("New " + number);
    control<QComboBox>("ComboBox1")->setEditText(categoryText);
    // Runs the category box's exit handler as leaving it would; that handler matches the text to a
    // known category or empties the box, which decides the category finding on add.
    ASSERT_TRUE(run("ComboBox1Exit"));
  }
  // Whether the number field can still be edited, which is how the tests tell a locked number.
  bool numberOpen() { return control("MaskEdit1")->isEnabled(); }
  bool deleteEnabled() { return action("delete")->isEnabled(); }
  QDateEdit* startDate() { return control<QDateEdit>("DateTimePicker1"); }

  std::string file(const std::string& name) { return harness_.path("data/ACME/" + name); }
  std::string accountContents() { return testing::readFile(file("ledger.vlt")); }
  // ledger.vlt is decoded in fixed chunks of GlAccountRecord::kSize bytes; a trailing partial
  // chunk is ignored, so a file of five whole records yields five.
  std::vector<GlAccountRecord> storedAccounts() {
    const std::string contents = accountContents();
    std::vector<GlAccountRecord> records;
    for (std::size_t at = 0; at + GlAccountRecord::kSize <= contents.size();
         at += GlAccountRecord::kSize)
      records.push_back(GlAccountRecord::decode(
          Bytes(contents.begin() + static_cast<long>(at),
                contents.begin() + static_cast<long>(at + GlAccountRecord::kSize))));
    return records;
  }
  QStringList storedNumbers() {
    QStringList result;
    for (const GlAccountRecord& a : storedAccounts()) result << QString::fromStdString(a.number);
    return result;
  }

  // Maps a text number of the test language to the string the form shows, through the same record
  // text conversion.
  QString text(int offset) { return fromRecordText(kTestTexts.at(offset)); }
  void expectStatus(const QString& message, StatusKind kind) {
    EXPECT_EQ(form()->statusText(), message);
    EXPECT_EQ(form()->statusKind(), kind);
  }

  // gtest makes a fresh fixture for each test, so each test has its own harness, and every helper
  // reaches the program and the ACME files through it.
  ProgramHarness harness_;
};

// --- load ----------------------------------------------------------------------------------

TEST_F(LedgerFormTest, OpeningShowsEveryAccountWithTheLanguagesTypeCaptionsAndClosesTheSet) {
  Administration a;
  // The settings name only "High" and "Low", so this group is unknown; the load warns but still
  // shows all five accounts.
  a.accounts[2].vatGroup = "Middle";  // not among the codes of the settings
  start(a);
  openFromMenu();
  EXPECT_EQ(numbers(), (QStringList{"010", "02", "1000", "8000", "9000"}));
  EXPECT_EQ(column(LedgerForm::kTypeColumn), (QStringList{"DEB", "CRE", "DEB", "PRO", "TRA"}));
  expectStatus(text(kTextUnknownVatGroup), StatusKind::Warning);
  const auto* vat = control<QComboBox>("ComboBox2");
  // Three entries: 1 and 2 hold the tax group names set in start(); entry 0 is not checked here.
  ASSERT_EQ(vat->count(), 3);
  EXPECT_EQ(vat->itemText(1), "High");
  EXPECT_EQ(vat->itemText(2), "Low");
  // The two categories written to ledgerct.vlt.
  EXPECT_EQ(control<QComboBox>("ComboBox1")->count(), 2);
  EXPECT_EQ(form()->helpMarker(), "<GLA00>");
}

TEST_F(LedgerFormTest, CaptionsHeadingsAndListsSpeakTheCurrentLanguage) {
  start();
  openFromMenu();
  struct Case {
    const char* name;
    const std::map<int, std::string>* texts;
  };
  // Switching back to the test language after the other one checks that captions follow each
  // change, not only the first.
  for (const Case& c : {Case{"test language", &kTestTexts}, Case{"other language", &kOtherTexts},
                        Case{"test language again", &kTestTexts}}) {
    SCOPED_TRACE(c.name);
    useLanguage(*c.texts);
    auto expected = [&](int offset) { return fromRecordText(c.texts->at(offset)); };
    EXPECT_EQ(control<QLabel>("Label1")->text(), expected(kTextLedgerNumber));
    EXPECT_EQ(control<QRadioButton>("RadioButton1")->text(), expected(kTextProfit));
    EXPECT_EQ(control<QRadioButton>("RadioButton3")->text(), expected(kTextDebit));
    EXPECT_EQ(grid()->horizontalHeaderItem(LedgerForm::kCaptionColumn)->text(),
              expected(kTextAccountCaption));
    EXPECT_EQ(grid()->horizontalHeaderItem(LedgerForm::kStartDateColumn)->text(),
              expected(kTextStartDate));
    EXPECT_EQ(column(LedgerForm::kTypeColumn).front(), expected(kTextDebit));
    EXPECT_EQ(control<QPlainTextEdit>("Memo1")->toPlainText().split('\n').front(),
              expected(kTextGlSystemNeeds));
    const auto* designations = control<QComboBox>("ComboBox3");
    // The count stays 15 in both languages, though neither map names every designation.
    EXPECT_EQ(designations->count(), 15);
    EXPECT_EQ(designations->itemText(1), expected(kTextFirstDesignation));
  }
}

TEST_F(LedgerFormTest, MoreAccountsThanTheLimitLoadAndOnlyANewOneIsRefused) {
  Administration a;
  a.accounts.clear();
  // Numbers 1000 to 1199 give 200 accounts, all loaded even though adding to the list is limited.
  for (int i = 0; i < 200; ++i) a.accounts.push_back(account(std::to_string(1000 + i)));
  start(a);
  openFromMenu();
  ASSERT_EQ(form()->count(), 200);
  // With 200 accounts listed, the new account is refused with the limit text and its number stays
  // in the field.
  enter("5000");
  ASSERT_TRUE(run("AddExecute"));
  expectStatus(text(kTextListLimit), StatusKind::Error);
  EXPECT_EQ(form()->count(), 200);
  EXPECT_EQ(control("MaskEdit1")->text(), "5000");
  // An account taken out may go back, and the whole chart is saved.
  ASSERT_TRUE(run("deleteExecute"));
  // Taking 1100 out leaves 199 listed, so putting it back is allowed and the count returns to 200.
  select("1100");
  ASSERT_TRUE(run("AddExecute"));
  EXPECT_EQ(form()->count(), 200);
  ASSERT_TRUE(run("saveExecute"));
  EXPECT_EQ(storedAccounts().size(), 200u);
}

// --- add -----------------------------------------------------------------------------------

TEST_F(LedgerFormTest, ANewAccountGoesInNumberOrderAndSaveStampsOnlyIt) {
  start();
  openFromMenu();
  enter("0100");
  // Lower case "high" becomes "High" once the box is left, as the stored VAT group shows.
  control<QComboBox>("ComboBox2")->setEditText("high");
  ASSERT_TRUE(run("ComboBox2Exit"));
  // A comma is the decimal mark here, so "1234,5" is saved as 1234.5.
  control("MaskEdit2")->setText("1234,5");
  ASSERT_TRUE(run("AddExecute"));
  EXPECT_EQ(form()->statusText(), "");
  EXPECT_EQ(numbers(), (QStringList{"010", "0100", "02", "1000", "8000", "9000"}));
  EXPECT_EQ(control("MaskEdit1")->text(), "");
  ASSERT_TRUE(run("saveExecute"));
  EXPECT_FALSE(form()->isVisible());
  const std::vector<GlAccountRecord> stored = storedAccounts();
  ASSERT_EQ(stored.size(), 6u);
  EXPECT_EQ(stored[1].number, "0100");
  EXPECT_EQ(stored[1].type, "D");
  EXPECT_EQ(stored[1].vatGroup, "High");
  EXPECT_EQ(stored[1].startAmount, 1234.5);
  // Without a freeze a new account starts the day before the book year's 1 January 2024 start and
  // ends on 31 December 2050 by default.
  EXPECT_EQ(stored[1].startDate, "20231231");
  EXPECT_EQ(stored[1].endDate, "20501231");
  EXPECT_EQ(stored[1].user, "CHIEFACCOU");
  // Untouched accounts are written back unchanged, user and stamp included.
  EXPECT_EQ(stored[0].encode(), kChart[0].encode());
  EXPECT_EQ(stored[2].encode(), kChart[1].encode());
}

TEST_F(LedgerFormTest, AddRefusesWithTheTextOfTheLastFinding) {
  start();
  openFromMenu();
  struct Case {
    const char* name;
    QString number;
    QString category;
    int message;
  };
  // " 300" with no category fails on both the number and the category, yet the number's text is
  // shown, since the number's finding is the last one made. Each case must leave the list at five
  // and the number field as typed.
  const std::vector<Case> cases = {
      {"a leading blank, even without a category", " 300", "", kTextInvalidAccountNumber},
      {"an empty number", "", "Assets", kTextInvalidAccountNumber},
      {"an unknown category empties the box", "300", "Stock", kTextCategoryRequired},
      {"a number the chart holds", "1000", "Assets", kTextEntryExists},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enter(c.number, c.category);
    ASSERT_TRUE(run("AddExecute"));
    expectStatus(text(c.message), StatusKind::Error);
    EXPECT_EQ(form()->count(), 5);
    EXPECT_EQ(control("MaskEdit1")->text(), c.number);
  }
}

TEST_F(LedgerFormTest, LeavingACategoryThatDiffersOnlyInCaseTakesTheCategorysSpelling) {
  start();
  openFromMenu();
  // Leaving the box turns "cOSTS" into the stored spelling "Costs"; in text order "300" is the
  // fourth account.
  enter("300", "cOSTS");
  EXPECT_EQ(control<QComboBox>("ComboBox1")->currentText(), "Costs");
  ASSERT_TRUE(run("AddExecute"));
  ASSERT_TRUE(run("saveExecute"));
  EXPECT_EQ(storedAccounts()[3].number, "300");
  EXPECT_EQ(storedAccounts()[3].category, "Costs");
}

TEST_F(LedgerFormTest, ProfitAndTransferAreOfferedOnlyWhileNoAccountHasThem) {
  start();
  openFromMenu();
  auto* profit = control<QRadioButton>("RadioButton1");
  auto* transfer = control<QRadioButton>("RadioButton2");
  // With 8000 of type P and 9000 of type T in the chart, a new account may take neither type.
  EXPECT_FALSE(profit->isEnabled());
  EXPECT_FALSE(transfer->isEnabled());
  select("8000");
  EXPECT_TRUE(profit->isChecked());
  // The account that holds the profit type may keep it, so its own button is enabled.
  EXPECT_TRUE(profit->isEnabled());
  EXPECT_FALSE(transfer->isEnabled());
  // The profit account becomes a debit account; the profit type is free for another.
  control<QRadioButton>("RadioButton3")->setChecked(true);
  ASSERT_TRUE(run("AddExecute"));
  EXPECT_TRUE(profit->isEnabled());
  enter("7000");
  profit->setChecked(true);
  ASSERT_TRUE(run("AddExecute"));
  // Now 7000 holds the profit type, so it is closed again; 8000 was saved as a debit account.
  EXPECT_FALSE(profit->isEnabled());
  ASSERT_TRUE(run("saveExecute"));
  EXPECT_EQ(storedAccounts()[3].number, "7000");
  EXPECT_EQ(storedAccounts()[3].type, "P");
  EXPECT_EQ(storedAccounts()[4].type, "D");
}

// --- select: locks and balances ------------------------------------------------------------

TEST_F(LedgerFormTest, WhatNamesAnAccountKeepsItsNumberAndForbidsItsDelete) {
  Administration a;
  // 1000 and 02 have journal lines; 02 is locked too, but only 1000 is checked.
  a.journal = {line("20240105", "1000", 25, 0), line("20240105", "02", 0, 25)};
  PartnerRecord customer;
  customer.name = "Customer";
  customer.partnerGroup = "010";
  a.customers = {customer};
  a.accounts.push_back(account("9500"));
  start(a);
  // Set after start and before the form opens, so selecting 9000 finds it named as the profit
  // account.
  currentSettings().profitAccountNumber = "9000";
  openFromMenu();
  struct Case {
    const char* name;
    QString number;
    bool locked;
  };
  const std::vector<Case> cases = {
      {"journal lines", "1000", true},
      {"a customer's group account", "010", true},
      {"the settings' profit account", "9000", true},
      {"named by nothing", "9500", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    select(c.number);
    EXPECT_EQ(control("MaskEdit1")->text(), c.number);
    EXPECT_EQ(numberOpen(), !c.locked);
    EXPECT_EQ(deleteEnabled(), !c.locked);
    // Save stays disabled while an account is out of the list.
    EXPECT_FALSE(action("save")->isEnabled());
    ASSERT_TRUE(run("AddExecute"));
    EXPECT_EQ(form()->count(), 6);
  }
  ASSERT_TRUE(run("saveExecute"));
  // Every select was undone by an add, so the saved chart keeps all six numbers.
  EXPECT_EQ(storedNumbers(), (QStringList{"010", "02", "1000", "8000", "9000", "9500"}));
}

TEST_F(LedgerFormTest, AnAccountNamedByAPartnerKeepsItsNumberAfterAFreeze) {
  Administration a;
  PartnerRecord supplier;
  supplier.name = "Supplier";
  supplier.cashDiscountAccount = "1000";
  a.suppliers = {supplier};
  // Both 1000 and 9500 start exactly on the freeze end, which does not lock a number by itself:
  // only the supplier's cash discount account 1000 stays locked.
  a.accounts[2].startDate = "20240401";
  a.accounts.push_back(account("9500", "D", "20240401"));
  a.freezes = {freezeEndingOn("20240401")};
  start(a);
  openFromMenu();
  select("1000");
  EXPECT_FALSE(numberOpen());
  EXPECT_FALSE(deleteEnabled());
  ASSERT_TRUE(run("AddExecute"));
  // The same start, named by nothing: its number is free.
  select("9500");
  EXPECT_TRUE(numberOpen());
  EXPECT_TRUE(deleteEnabled());
}

TEST_F(LedgerFormTest, StartDatesStayOnOrAfterTheLastFreeze) {
  Administration a;
  a.accounts[2].startDate = "20240701";
  // Of two freezes the later end, 1 June, sets the earliest start date.
  a.freezes = {freezeEndingOn("20240301"), freezeEndingOn("20240601")};
  start(a);
  openFromMenu();
  // A new account starts on the freeze end at the earliest.
  EXPECT_EQ(startDate()->date(), QDate(2024, 6, 1));
  EXPECT_EQ(startDate()->minimumDate(), QDate(2024, 6, 1));
  EXPECT_TRUE(startDate()->isEnabled());
  // An account starting after the freeze can move, but not before it.
  select("1000");
  EXPECT_TRUE(numberOpen());
  EXPECT_TRUE(startDate()->isEnabled());
  EXPECT_EQ(startDate()->date(), QDate(2024, 7, 1));
  EXPECT_EQ(startDate()->minimumDate(), QDate(2024, 6, 1));
  ASSERT_TRUE(run("AddExecute"));
  // An account starting before it keeps start date, number and start amount.
  select("02");
  EXPECT_FALSE(startDate()->isEnabled());
  EXPECT_FALSE(numberOpen());
  EXPECT_FALSE(control("MaskEdit2")->isEnabled());
  EXPECT_EQ(startDate()->date(), QDate(2024, 1, 1));
  ASSERT_TRUE(run("AddExecute"));
  EXPECT_TRUE(startDate()->isEnabled());
  EXPECT_TRUE(control("MaskEdit2")->isEnabled());
}

TEST_F(LedgerFormTest, WithoutFreezeANewAccountStartsTheDayBeforeTheBookYear) {
  start();
  openFromMenu();
  EXPECT_EQ(startDate()->date(), QDate(2023, 12, 31));
  // The second date field holds the default end date, 31 December 2050.
  EXPECT_EQ(control<QDateEdit>("DateTimePicker2")->date(), QDate(2050, 12, 31));
}

TEST_F(LedgerFormTest, BalancesStartFromTheLastFreezeAndFollowTheAccountsSide) {
  Administration a;
  FreezeAccountEntry frozen;
  frozen.accountNumber = "1000";
  frozen.closingNormal = 500;
  frozen.closingOpposite = 120.25;
  a.freezes = {freezeEndingOn("20240401", {frozen})};
  // The freeze holds 500 normal and 120.25 opposite for 1000, so it shows 500 - 120.25 = 379.75 at
  // the freeze. The 999 line precedes the freeze end and is not counted again; after it, 1000 has
  // 80 credit and 30.5 debit, giving 379.75 - 80 + 30.5 = 330.25.
  a.journal = {line("20240301", "1000", 999, 0),  // before the freeze: in its amount already
               line("20240405", "1000", 0, 80), line("20240405", "02", 80, 0),
               line("20240410", "1000", 30.5, 0), line("20240410", "02", 0, 30.5)};
  start(a);
  openFromMenu();
  struct Case {
    const char* name;
    QString number;
    QString atFreeze;
    QString actual;
  };
  // 02 is a credit account missing from the freeze, so it starts at 0 and counts credits less
  // debits: 30.5 - 80 = -49.50. Commas are the decimal mark and two decimals are shown.
  const std::vector<Case> cases = {
      {"a debit account in the freeze", "1000", "379,75", "330,25"},
      {"a credit account missing from the freeze", "02", "0,00", "-49,50"},
      {"an account without lines", "010", "0,00", "0,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    select(c.number);
    EXPECT_EQ(control("Edit1")->text(), c.atFreeze);
    EXPECT_EQ(control("Edit2")->text(), c.actual);
    ASSERT_TRUE(run("AddExecute"));
    // Adding the account back clears the balance fields.
    EXPECT_EQ(control("Edit1")->text(), "");
  }
}

// --- save, cancel and failures -------------------------------------------------------------

TEST_F(LedgerFormTest, AnUnchangedStartAmountIsSavedAsStoredEvenWithoutDecimals) {
  Administration a;
  a.accounts[2].startAmount = 12.34;
  start(a);
  openFromMenu();
  // Set after opening, so the selected amount shows as "12" although 12.34 is stored.
  session().systemParameters.decimals = 0;
  numberFormat().decimals = 0;
  select("1000");
  EXPECT_EQ(control("MaskEdit2")->text(), "12");
  control("Edit5")->setText("Cash");
  ASSERT_TRUE(run("AddExecute"));
  select("02");
  control("MaskEdit2")->setText("7,6");
  ASSERT_TRUE(run("AddExecute"));
  ASSERT_TRUE(run("saveExecute"));
  // 1000's amount was not edited, so 12.34 is saved as stored even though its caption changed;
  // 02's typed "7,6" is rounded to 8 at zero decimals.
  EXPECT_EQ(storedAccounts()[2].startAmount, 12.34);
  EXPECT_EQ(storedAccounts()[2].caption, "Cash");
  EXPECT_EQ(storedAccounts()[1].startAmount, 8);
}

TEST_F(LedgerFormTest, TheStartAmountIsNormalisedAndAnAmountThatIsNoneIsRefused) {
  start();
  openFromMenu();
  enter("300");
  // Typing keeps only digits, the decimal comma and a sign, so "EUR 1.234,5x" becomes "1234,5";
  // leaving the field pads it to two decimals.
  control("MaskEdit2")->setText("EUR 1.234,5x");
  EXPECT_EQ(control("MaskEdit2")->text(), "1234,5");
  ASSERT_TRUE(run("MaskEdit2Exit"));
  EXPECT_EQ(control("MaskEdit2")->text(), "1234,50");
  // "1-2" is no amount, so add refuses it and keeps the entry; an empty field is accepted and
  // saved as 0.
  control("MaskEdit2")->setText("1-2");
  ASSERT_TRUE(run("AddExecute"));
  EXPECT_EQ(form()->statusKind(), StatusKind::Error);
  EXPECT_EQ(form()->count(), 5);
  EXPECT_EQ(control("MaskEdit1")->text(), "300");
  control("MaskEdit2")->setText("");
  ASSERT_TRUE(run("AddExecute"));
  EXPECT_EQ(form()->count(), 6);
  ASSERT_TRUE(run("saveExecute"));
  EXPECT_EQ(storedAccounts()[3].startAmount, 0);
}

TEST_F(LedgerFormTest, CancelAfterAnyChangesLeavesTheFileAsItWas) {
  start();
  openFromMenu();
  // The file's bytes before any change, compared after cancel.
  const std::string before = accountContents();
  enter("0100");
  ASSERT_TRUE(run("AddExecute"));
  select("02");
  ASSERT_TRUE(run("deleteExecute"));
  ASSERT_TRUE(run("cancelExecute"));
  EXPECT_FALSE(form()->isVisible());
  EXPECT_EQ(accountContents(), before);
}

TEST_F(LedgerFormTest, SaveRefusesWhileAnAccountIsOutOfTheList) {
  start();
  openFromMenu();
  select("010");
  // With the number cleared, 010 cannot return to the list, so save refuses with the in-use text
  // and writes nothing.
  control("MaskEdit1")->clear();
  ASSERT_TRUE(run("saveExecute"));
  expectStatus(text(kTextEntryInUse), StatusKind::Error);
  EXPECT_TRUE(form()->isVisible());
  EXPECT_EQ(accountContents(), fileOf(kChart));
}

TEST_F(LedgerFormTest, ASaveOverAChartAnotherCopyChangedIsRefusedAndWritesNothing) {
  start();
  openFromMenu();
  enter("0100");
  ASSERT_TRUE(run("AddExecute"));
  const std::string changed = fileOf(std::vector<GlAccountRecord>{account("4000")});
  // Another copy rewrites the chart after the load; the save detects that, shows one message and
  // leaves that copy's content.
  testing::writeFile(file("ledger.vlt"), changed);
  ASSERT_TRUE(run("saveExecute"));
  ASSERT_EQ(harness_.desktop().messages.size(), 1);
  EXPECT_TRUE(harness_.desktop().messages.front().contains("changed"));
  EXPECT_EQ(accountContents(), changed);
  EXPECT_TRUE(form()->isVisible());
}

TEST_F(LedgerFormTest, ALoadThatCannotOpenTheFilesSaysSoAndNeverSavesOverThem) {
  start();
  ::chmod(file("ledger.vlt").c_str(), 0444);
  for (const char* name : {"ledgerct.vlt", "freeze.vlt"}) ::chmod(file(name).c_str(), 0666);
  {
    AsUnprivilegedUser unprivileged;
    form()->show();
    harness_.processEvents();
  }
  ASSERT_EQ(harness_.desktop().messages.size(), 1);
  EXPECT_EQ(form()->count(), 0);
  EXPECT_FALSE(recordStore().isSetOpen());
  ::chmod(file("ledger.vlt").c_str(), 0644);
  ASSERT_TRUE(run("saveExecute"));
  EXPECT_EQ(form()->statusKind(), StatusKind::Error);
  EXPECT_EQ(accountContents(), fileOf(kChart));
}

TEST_F(LedgerFormTest, ASelectThatCannotOpenItsFilesTakesNothingOut) {
  start();
  openFromMenu();
  for (const char* name : {"freeze.vlt", "customer.vlt", "supplier.vlt"})
    ::chmod(file(name).c_str(), 0666);
  ::chmod(file("book.vlt").c_str(), 0444);
  {
    AsUnprivilegedUser unprivileged;
    select("1000");
  }
  EXPECT_EQ(harness_.desktop().messages.size(), 1);
  EXPECT_EQ(form()->count(), 5);
  EXPECT_EQ(control("MaskEdit1")->text(), "");
  EXPECT_FALSE(recordStore().isSetOpen());
}

TEST_F(LedgerFormTest, AJournalOutOfOrderIsReportedAndNothingIsTakenOut) {
  Administration a;
  // Dates run 5 April, 1 January, 1 March, so the select reports the journal as not in voucher
  // order and takes nothing out.
  a.journal = {line("20240405", "1000", 5, 0), line("20240101", "02", 0, 5),
               line("20240301", "1000", 1, 0)};
  a.freezes = {freezeEndingOn("20240201")};
  start(a);
  openFromMenu();
  select("1000");
  ASSERT_EQ(harness_.desktop().messages.size(), 1);
  EXPECT_TRUE(harness_.desktop().messages.front().contains("not in voucher order"));
  EXPECT_EQ(form()->count(), 5);
  EXPECT_EQ(control("MaskEdit1")->text(), "");
  EXPECT_FALSE(recordStore().isSetOpen());
}

TEST_F(LedgerFormTest, TheKeyboardReachesSelectAddAndCancel) {
  start();
  openFromMenu();
  struct Case {
    const char* name;
    const char* target;
    int key;
    Qt::KeyboardModifiers modifiers;
    int count;      // accounts in the list after the key
    QString entry;  // the number field after the key
  };
  // Each case starts on row 0, account 010, and the cases alternate select and add, so every
  // select is undone before the next one and the list ends at five.
  const std::vector<Case> cases = {
      {"Enter on the list selects", "StringGrid1", Qt::Key_Return, Qt::NoModifier, 4, "010"},
      {"Enter in the number adds", "MaskEdit1", Qt::Key_Return, Qt::NoModifier, 5, ""},
      {"Alt+Left selects", "Edit5", Qt::Key_Left, Qt::AltModifier, 4, "010"},
      {"Alt+Right adds", "StringGrid1", Qt::Key_Right, Qt::AltModifier, 5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid()->setCurrentCell(0, LedgerForm::kNumberColumn);
    testing::sendKey(control<QWidget>(c.target), c.key, c.modifiers);
    EXPECT_EQ(form()->count(), c.count);
    EXPECT_EQ(control("MaskEdit1")->text(), c.entry);
  }
  // Escape on the list closes the form as a cancel, and the file stays as loaded.
  testing::sendKey(grid(), Qt::Key_Escape);
  EXPECT_FALSE(form()->isVisible());
  EXPECT_EQ(accountContents(), fileOf(kChart));
}

}  // namespace
}  // namespace tallymoor
