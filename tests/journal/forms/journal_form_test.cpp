/*
 * Tests the journal form end to end by driving its named widgets and actions and reading back the
 * journal file it writes. Each test starts the program through the fixture with short known
 * captions, often writes a journal file first, opens the form from the menu, types into header
 * edits and grid cells, then runs actions by name and compares the stored lines, status line,
 * button states and desktop messages. The helpers build journal lines the way a stored file holds
 * them. In those lines the first line of a voucher without a partner carries partner -1 and the
 * other lines carry 0.
 */
#include "journal/forms/journal_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "administrations/admin_settings.h"
#include "journal/forms/journal_form_fixture.h"
#include "platform/record_text.h"
#include "record-store/clock.h"
#include "record-store/number_format.h"
#include "record-store/record_store.h"
#include "records/gl_account_record.h"
#include "records/invoice_record.h"
#include "records/journal_line_record.h"
#include "records/payment_record.h"
#include "startup/forms/caption_routine.h"
#include "startup/language_text_numbers.h"
#include "startup/program_texts.h"
#include "startup/session.h"
#include "support/program_harness.h"
#include "support/record_file_contents.h"
#include "support/scoped_decimals.h"
#include "support/test_language.h"

namespace tallymoor {
namespace {

using testing::languageOf;
using testing::ProgramHarness;

// Text numbers mapped to short fixed captions, so assertions can compare the status line and
// button captions with plain strings such as "EXISTS" or "ADD" whatever language is installed.
const std::map<int, std::string> kTestTexts = {
    {0, "Testing"},
    {kTextAdd, "ADD"},
    {kTextChange, "CHANGE"},
    {kTextEntryExists, "EXISTS"},
    {kTextFileEmpty, "EMPTY FILE"},
    {kTextVoucherNotFound, "NOT FOUND"},
    {kTextFirstVoucher, "FIRST"},
    {kTextLastVoucher, "LAST"},
    {kTextCustomer, "Customer"},
    {kTextVendor, "Vendor"},
    {kTextInvoice, "INVOICE"},
    {kTextPayment, "PAYMENT"},
};

// The stamp every saved or booked line is expected to carry in these tests, whether the line was
// entered by hand or booked by the system.
constexpr const char* kStamp = "05-06-2024 10:11:12";

// A journal line as a file written by the program (or the import) holds it.
JournalLineRecord line(const std::string& date, const std::string& entry,
                       const std::string& account, double debit, double credit,
                       std::int32_t partner = 0) {
  JournalLineRecord r;
  r.date = date;
  r.entryNumber = entry;
  r.journalName = "Daybook";
  r.voucherText = "voucher " + entry;
  r.lineText = "line " + account;
  r.accountNumber = account;
  r.accountCaption = "caption " + account;
  // A partner of 0 is the default; voucher() passes -1 for its first line so the built file looks
  // like one the form itself saved.
  r.partnerNumber = partner;
  r.debit = debit;
  r.credit = credit;
  return r;
}

// A balanced voucher of two lines.
std::vector<JournalLineRecord> voucher(const std::string& date, const std::string& entry,
                                       double amount = 10) {
  // The debit line goes to account 4000 with partner -1 and the credit line to 1000 with partner
  // 0; debit and credit are equal, so the voucher balances.
  return {line(date, entry, "4000", amount, 0, -1), line(date, entry, "1000", 0, amount)};
}

// Concatenates the parts in the order given, so the file written from the result holds the
// vouchers in that order; callers list them in key order.
std::vector<JournalLineRecord> joined(std::initializer_list<std::vector<JournalLineRecord>> parts) {
  std::vector<JournalLineRecord> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Adds shortcuts for the save and delete buttons and for typing vouchers through the widgets, so
// the form's own change handlers run as they would for a user.
class JournalFormTest : public testing::JournalFormFixture {
 protected:
  void start() { JournalFormFixture::start(kTestTexts); }
  // Button5 is the button whose caption switches between the add and change texts; Button6 is the
  // one the delete tests check.
  bool saveEnabled() { return control<QPushButton>("Button5")->isEnabled(); }
  bool deleteEnabled() { return control<QPushButton>("Button6")->isEnabled(); }

  // The header of a new voucher and one row of the grid, typed.
  void typeHeader(const QDate& date, const QString& entry, const QString& text = "Voucher") {
    // DateTimePicker2 holds the booking date of the voucher being edited, Edit3 its entry number
    // and Edit116 its text; the key of a voucher is its date plus its entry number.
    control<QDateEdit>("DateTimePicker2")->setDate(date);
    control("Edit3")->setText(entry);
    control("Edit116")->setText(text);
  }
  // Grid columns as used here: 1 line text, 2 account number, 3 account caption, 5 debit, 6
  // credit; rows count from 1.
  void typeRow(int row, const QString& account, const QString& debit, const QString& credit,
               const QString& text = "line") {
    cell(row, 1)->setText(text);
    cell(row, 2)->setText(account);
    // Only 4000 and 1000 get a caption here; any other account is typed with an empty caption.
    cell(row, 3)->setText(account == "4000" ? "Rent" : account == "1000" ? "Bank" : "");
    cell(row, 5)->setText(debit);
    cell(row, 6)->setText(credit);
  }
  // A balanced new voucher of two rows.
  void typeVoucher(const QDate& date, const QString& entry, const QString& amount = "100,00") {
    // With the default "100,00" both rows carry the same amount, so the totals agree and the
    // voucher can be saved.
    typeHeader(date, entry);
    typeRow(1, "4000", amount, "");
    typeRow(2, "1000", "", amount);
  }
};

// --- entering and saving -----------------------------------------------------------------------

TEST_F(JournalFormTest, AnEnteredVoucherIsSavedWithItsStampsAndThePartnerMarksOfAVoucherWithout) {
  start();
  openFromMenu();
  typeHeader(QDate(2024, 3, 5), "A1", "March rent");
  control("Edit123")->setText("DOC7");
  // Two spellings of one amount: the dot is read as a thousands separator and the comma as the
  // decimal mark, so both sides come to 1250.5 and the totals in Edit88 and Edit89 agree.
  typeRow(1, "4000", "1.250,50", "", "rent");
  typeRow(2, "1000", "", "1250,5", "paid");
  EXPECT_EQ(control("Edit88")->text(), control("Edit89")->text());
  EXPECT_EQ(control<QPushButton>("Button5")->text(), "ADD");
  ASSERT_TRUE(saveEnabled());
  ASSERT_TRUE(run("OpslaanExecute"));

  // The saved lines come back in key order, which for one voucher is the row order of the grid.
  const std::vector<JournalLineRecord> lines = journal();
  ASSERT_EQ(lines.size(), 2u);
  for (const JournalLineRecord& l : lines) {
    EXPECT_EQ(l.date, "20240305");
    EXPECT_EQ(l.entryNumber, "A1");
    EXPECT_EQ(l.voucherText, "March rent");
    EXPECT_EQ(l.documentId, "DOC7");
    EXPECT_EQ(l.journalName, "Purchase Book") << "the second journal when the form opens";
    EXPECT_EQ(l.userId, "CLERK");
    EXPECT_EQ(l.timestamp, kStamp);
    EXPECT_FALSE(l.invoiceAttached);
  }
  EXPECT_EQ(lines[0].partnerNumber, -1);
  EXPECT_EQ(lines[1].partnerNumber, 0);
  // The account number is stored padded with blanks, and the caption is stored the same way, as
  // the five-character prefix check shows.
  EXPECT_EQ(lines[0].accountNumber, "4000           ");
  EXPECT_EQ(lines[0].accountCaption.substr(0, 5), "Rent ");
  EXPECT_DOUBLE_EQ(lines[0].debit, 1250.5);
  EXPECT_DOUBLE_EQ(lines[1].credit, 1250.5);
  // The form starts the next voucher.
  EXPECT_TRUE(control("Edit3")->text().isEmpty());
  EXPECT_TRUE(cell(1, 5)->text().isEmpty());
  EXPECT_FALSE(saveEnabled());
}

TEST_F(JournalFormTest, ARowIsSavedNettedToOneSideAndARowThatNetsToNothingIsLeftOut) {
  start();
  openFromMenu();
  typeHeader(QDate(2024, 3, 5), "N1");
  // Each row is netted to one side: 100 debit less 30 credit is stored as 70 debit and nothing on
  // the credit side.
  typeRow(1, "4000", "100", "30");  // debit 70
  typeRow(2, "1000", "30", "100");  // credit 70
  // Five against five nets to zero, so the row is dropped from the saved voucher, leaving two
  // lines instead of three.
  typeRow(3, "2000", "5", "5");     // nothing
  ASSERT_TRUE(saveEnabled());
  ASSERT_TRUE(run("OpslaanExecute"));
  const std::vector<JournalLineRecord> lines = journal();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_DOUBLE_EQ(lines[0].debit, 70);
  EXPECT_DOUBLE_EQ(lines[0].credit, 0);
  EXPECT_DOUBLE_EQ(lines[1].debit, 0);
  EXPECT_DOUBLE_EQ(lines[1].credit, 70);
}

// The totals are money, shown with the system decimals: a difference in the last decimal shown
// is refused at every precision, thirds that add up to the whole are saved.
TEST_F(JournalFormTest, TotalsAreMoneySoALastDecimalDifferenceIsRefusedAtEveryPrecision) {
  start();
  openFromMenu();
  // Each case fixes the number of decimals, the amounts typed on each side, whether they count as
  // equal and how the debit total is shown.
  struct Case {
    int decimals;
    std::vector<QString> debits, credits;
    bool balanced;
    QString debitTotal;
  };
  // Worked examples: at 2 decimals 10,13 against 10,12 is one unit short in the last place; at 3
  // decimals 10,12 becomes 10,120, which differs from 10,125; 0,333 plus 0,333 plus 0,334 makes
  // exactly 1,000 and balances.
  const Case cases[] = {
      {0, {"11"}, {"10"}, false, "11"},
      {0, {"3", "3", "4"}, {"10"}, true, "10"},
      {2, {"10,13"}, {"10,12"}, false, "10,13"},
      {3, {"10,125"}, {"10,12"}, false, "10,125"},
      {3, {"0,333", "0,333", "0,334"}, {"1"}, true, "1,000"},
      {4, {"10,1251"}, {"10,125"}, false, "10,1251"},
      {4, {"0,3333", "0,3333", "0,3334"}, {"1"}, true, "1,0000"},
  };
  int entry = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.decimals << " decimals, " << c.debits.size() << " debits");
    // Sets the system decimals for this case only; the scope restores them when the iteration
    // ends.
    const testing::ScopedDecimals scope(c.decimals);
    // Starts a fresh new voucher so rows from the previous case do not add into these totals.
    ASSERT_TRUE(run("annulerenExecute"));
    // A different entry number per case keeps a balanced case from being refused as an existing
    // key.
    typeHeader(QDate(2024, 3, 5), QString("D%1").arg(++entry));
    int row = 1;
    for (const QString& debit : c.debits) typeRow(row++, "4000", debit, "");
    for (const QString& credit : c.credits) typeRow(row++, "1000", "", credit);
    EXPECT_EQ(control("Edit88")->text().trimmed(), c.debitTotal);
    EXPECT_EQ(control("Edit88")->text() == control("Edit89")->text(), c.balanced);
    EXPECT_EQ(saveEnabled(), c.balanced);
    const std::size_t before = journal().size();
    ASSERT_TRUE(run("OpslaanExecute"));
    // A refused voucher adds nothing; a balanced one adds one line per typed row, since none of
    // these rows nets to zero.
    EXPECT_EQ(journal().size(), before + (c.balanced ? c.debits.size() + c.credits.size() : 0));
  }
}

TEST_F(JournalFormTest, TotalsAreKeptInCentsSoOnlyARealDifferenceKeepsTheSaveRefused) {
  start();
  openFromMenu();
  struct Case {
    const char* name;
    std::vector<QString> debits, credits;
    bool balanced;
  };
  // The 0,10 plus 0,20 case matters because those values added as binary doubles do not equal 0,30
  // exactly; the form must still find the totals equal, while a single cent off either way is
  // refused.
  const Case cases[] = {
      {"one cent too little credit", {"100,00"}, {"99,99"}, false},
      {"one cent too little debit", {"99,99"}, {"100,00"}, false},
      {"0.10 + 0.20 against 0.30", {"0,10", "0,20"}, {"0,30"}, true},
      {"thirds of a hundred", {"33,33", "33,33", "33,34"}, {"100"}, true},
  };
  int entry = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(run("annulerenExecute"));
    typeHeader(QDate(2024, 3, 5), QString("T%1").arg(++entry));
    int row = 1;
    for (const QString& debit : c.debits) typeRow(row++, "4000", debit, "");
    for (const QString& credit : c.credits) typeRow(row++, "1000", "", credit);
    EXPECT_EQ(control("Edit88")->text() == control("Edit89")->text(), c.balanced);
    EXPECT_EQ(saveEnabled(), c.balanced);
    const std::size_t before = journal().size();
    // Running the action directly shows that the refusal does not depend on the disabled button;
    // an unbalanced save writes nothing and sets an error status.
    ASSERT_TRUE(run("OpslaanExecute")) << "the action runs however the button stands";
    EXPECT_EQ(journal().size(), before + (c.balanced ? c.debits.size() + c.credits.size() : 0));
    if (!c.balanced) {
      EXPECT_EQ(form()->statusKind(), StatusKind::Error);
    }
  }
}

TEST_F(JournalFormTest, AnAmountTooLargeToBookSaysWhyAddStaysGreyForAsLongAsItIs) {
  start();
  openFromMenu();
  // The expected message is the program's own text for this case, filled with the limit written
  // with dots as thousands separators.
  const QString tooLarge =
      fromRecordText(programText(ProgramText::AmountTooLarge)).arg("10.000.000.000.000");
  struct Case {
    const char* name;
    QString amount;
    bool refused;
  };
  // One cent below the limit is accepted, the limit and anything larger are refused, and going
  // back to a small amount must clear the error again.
  const Case cases[] = {
      {"the largest amount that can be booked", "9999999999999,99", false},
      {"the limit itself", "10000000000000", true},
      {"ninety thousand billion", "90000000000000000", true},
      {"far beyond", "900000000000000000000", true},
      {"back to an ordinary amount", "100,00", false},
  };
  // The same header serves every case; only the amounts in rows 1 and 2 are retyped, so each case
  // starts from the state the previous one left behind.
  typeHeader(QDate(2024, 3, 5), "BIG");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    typeRow(1, "4000", c.amount, "");
    typeRow(2, "1000", "", c.amount);
    EXPECT_EQ(saveEnabled(), !c.refused);
    if (c.refused) {
      EXPECT_EQ(form()->statusText(), tooLarge);
      EXPECT_EQ(form()->statusKind(), StatusKind::Error);
    } else {
      // An accepted amount must leave the status line empty, so the too-large message from the
      // previous case does not linger.
      EXPECT_TRUE(form()->statusText().isEmpty()) << form()->statusText().toStdString();
    }
  }
}

TEST_F(JournalFormTest, ANewVoucherWhoseKeyExistsIsRefusedAndStaysOnTheForm) {
  start();
  // A key holds 20 characters of the entry number, and this entry fills all of them.
  const std::string longEntry = "ABCDEFGHIJKLMNOPQRST";  // 20, all a key holds
  writeJournal(joined({voucher("20240305", "A1"), voucher("20240305", longEntry)}));
  openFromMenu();
  struct Case {
    const char* name;
    QString typed;
  };
  // The second case types 23 characters; the first 20 equal the stored long entry, so after the
  // cut it names an existing key.
  const Case cases[] = {
      {"the same entry number", "A1"},
      {"typed longer: cut to the 20 characters of the key", "ABCDEFGHIJKLMNOPQRSTUVW"},
  };
  // The bytes read once before the loop are the reference for both cases, since a refused save
  // must leave the file untouched.
  const std::string before = journalBytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(run("annulerenExecute"));
    typeVoucher(QDate(2024, 3, 5), c.typed);
    ASSERT_TRUE(run("OpslaanExecute"));
    // A duplicate key is a notice rather than an error, and the typed voucher stays in the form so
    // it can be corrected.
    EXPECT_EQ(form()->statusText(), "EXISTS");
    EXPECT_EQ(form()->statusKind(), StatusKind::Notice);
    EXPECT_EQ(journalBytes(), before);
    EXPECT_FALSE(control("Edit3")->text().isEmpty()) << "the entered voucher stays";
    EXPECT_FALSE(cell(1, 5)->text().isEmpty());
  }
}

TEST_F(JournalFormTest, ASaveThatCannotOpenTheJournalShowsTheReasonAndWritesNothing) {
  start();
  openFromMenu();
  typeVoucher(QDate(2024, 3, 5), "A1");
  // Points the store at a directory that does not exist, so the save cannot open the journal.
  recordStore().administrationDirectory = directory() + "gone/";
  ASSERT_TRUE(run("OpslaanExecute"));
  // The failure is reported as one desktop message carrying the code shown below; the form neither
  // creates the directory nor a journal file.
  ASSERT_EQ(harness_.desktop().messages.size(), 1);
  EXPECT_TRUE(harness_.desktop().messages[0].contains("IO errorcode: JVO"));
  EXPECT_FALSE(std::filesystem::exists(directory() + "gone"));
  EXPECT_FALSE(std::filesystem::exists(journalPath()));
  EXPECT_EQ(control("Edit3")->text(), "A1") << "the form is left as it was";
}

// --- loaded vouchers -----------------------------------------------------------------------

TEST_F(JournalFormTest, ALoadedVoucherKeepsItsKeyAndAnEmptiedRowIsOneLineFewer) {
  start();
  // Voucher B is rebuilt as three lines: 30 debit on 4000, 20 credit on 1000 and 10 credit on
  // 2000, which still balances.
  std::vector<JournalLineRecord> three = voucher("20240305", "B", 30);
  three.push_back(line("20240305", "B", "2000", 0, 0));
  three[1].credit = 20;
  three[2].credit = 10;
  writeJournal(joined({voucher("20240301", "A"), three, voucher("20240310", "C")}));
  openFromMenu();
  // DateTimePicker1 and Edit1 are the search fields; Image1Click loads the voucher whose key they
  // name.
  control<QDateEdit>("DateTimePicker1")->setDate(QDate(2024, 3, 5));
  control("Edit1")->setText("B");
  ASSERT_TRUE(run("Image1Click"));
  EXPECT_EQ(control("Edit3")->text(), "B");
  // A loaded voucher keeps its key, so the date and entry number are locked and the save button
  // shows the change caption.
  EXPECT_FALSE(control("Edit3")->isEnabled());
  EXPECT_FALSE(control<QDateEdit>("DateTimePicker2")->isEnabled());
  EXPECT_EQ(control<QPushButton>("Button5")->text(), "CHANGE");
  EXPECT_EQ(cell(3, 2)->text(), "2000") << "blanks of the stored account are not shown";
  EXPECT_EQ(cell(3, 6)->text(), "10,00");

  // Row 3 emptied, its amount moved to row 2.
  cell(2, 6)->setText("30");
  cell(3, 6)->clear();
  ASSERT_TRUE(saveEnabled());
  ASSERT_TRUE(run("OpslaanExecute"));
  const std::vector<JournalLineRecord> lines = journal();
  // Two lines each for A and C plus two for B: the emptied row is no longer stored, and A, B and C
  // stay in key order.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[2].entryNumber, "B");
  EXPECT_EQ(lines[3].entryNumber, "B");
  EXPECT_DOUBLE_EQ(lines[3].credit, 30);
  EXPECT_EQ(lines[4].entryNumber, "C");
  EXPECT_EQ(lines[2].timestamp, kStamp) << "the change is stamped anew";
}

TEST_F(JournalFormTest, DeleteRemovesTheLoadedVoucherOnly) {
  start();
  writeJournal(
      joined({voucher("20240301", "A"), voucher("20240305", "B"), voucher("20240310", "C")}));
  openFromMenu();
  // Delete is grey for a new voucher; it only applies to a voucher loaded from the journal.
  EXPECT_FALSE(deleteEnabled()) << "nothing loaded";
  // Going to the last voucher (C) and one back lands on B, the middle of three.
  ASSERT_TRUE(run("leeslaatsterecordExecute"));
  ASSERT_TRUE(run("leesvorigrecordExecute"));
  ASSERT_EQ(control("Edit3")->text(), "B");
  ASSERT_TRUE(deleteEnabled());
  ASSERT_TRUE(run("VerwijderenExecute"));
  const std::vector<JournalLineRecord> lines = journal();
  // Only B's two lines are gone: A stays at the front and C follows it.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].entryNumber, "A");
  EXPECT_EQ(lines[2].entryNumber, "C");
  EXPECT_TRUE(control("Edit3")->text().isEmpty()) << "a new voucher follows";
  EXPECT_EQ(control<QPushButton>("Button5")->text(), "ADD");
}

TEST_F(JournalFormTest, NavigationStepsOverEveryVoucherAndSaysWhereItStops) {
  start();
  openFromMenu();
  ASSERT_TRUE(run("leeslaatsterecordExecute"));
  // Going to the last voucher of an empty journal reports the empty file instead of loading
  // anything.
  EXPECT_EQ(form()->statusText(), "EMPTY FILE") << "an empty journal";
  writeJournal(
      joined({voucher("20240301", "A"), voucher("20240305", "B"), voucher("20240305", "C")}));

  struct Step {
    const char* action;
    QString shown;
    QString status;
  };
  // Stepping back from A stays on A and says FIRST, and stepping on from C stays on C and says
  // LAST; any other step clears the status.
  const Step steps[] = {
      {"leeslaatsterecordExecute", "C", ""},     {"leesvorigrecordExecute", "B", ""},
      {"leesvorigrecordExecute", "A", ""},       {"leesvorigrecordExecute", "A", "FIRST"},
      {"leesvolgendrecordExecute", "B", ""},     {"leesvolgendrecordExecute", "C", ""},
      {"leesvolgendrecordExecute", "C", "LAST"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.action) + " to " + s.shown.toStdString());
    ASSERT_TRUE(run(s.action));
    EXPECT_EQ(control("Edit3")->text(), s.shown);
    EXPECT_EQ(form()->statusText(), s.status);
  }

  struct Choice {
    const char* name;
    QDate date;
    QString entry;
    QString shown;
  };
  // A search key that is not stored loads the next voucher in key order; with no later one it
  // loads the last. B and C share a date, so the empty entry on 2 March finds B first.
  const Choice choices[] = {
      {"exactly a key", QDate(2024, 3, 5), "B", "B"},
      {"between keys: the next one", QDate(2024, 3, 2), "", "B"},
      {"before every key: the first", QDate(2020, 1, 1), "", "A"},
      {"after every key: the last", QDate(2025, 1, 1), "", "C"},
  };
  for (const Choice& c : choices) {
    SCOPED_TRACE(c.name);
    control<QDateEdit>("DateTimePicker1")->setDate(c.date);
    control("Edit1")->setText(c.entry);
    ASSERT_TRUE(run("Image1Click"));
    EXPECT_EQ(control("Edit3")->text(), c.shown);
  }
}

// --- vouchers that can only be shown ---------------------------------------------------------

TEST_F(JournalFormTest, VouchersThatCanOnlyBeShownCanBeNeitherSavedNorDeleted) {
  // Each case is a journal whose last voucher must load for viewing only, with the warning, if
  // any, the status line should carry.
  struct Case {
    const char* name;
    std::vector<JournalLineRecord> journal;
    QString warning;           // on the status line when loaded
    std::size_t cutShort = 0;  // bytes another program cut off the journal's end
  };
  // A system voucher with zero amounts, in the line layout the program writes.
  std::vector<JournalLineRecord> system = {line("20240101", "! SYSTEM", "4000", 0, 0, -1),
                                           line("20240101", "! SYSTEM", "1000", 0, 0)};
  std::vector<JournalLineRecord> reserved = voucher("20240101", "{SYSTEM}");
  std::vector<JournalLineRecord> closed = voucher("20240331", "Q1");
  std::vector<JournalLineRecord> overlong;
  // Ten lines alternating 5 debit on 4000 and 5 credit on 1000, all under one key.
  for (int i = 0; i < 10; ++i)
    overlong.push_back(
        line("20240505", "IMP", i % 2 ? "1000" : "4000", i % 2 ? 0 : 5, i % 2 ? 5 : 0));
  // WHOLE is a full voucher; the TORN line after it loses its tail when 100 bytes are cut off the
  // file's end, so WHOLE is the last voucher that can be read.
  std::vector<JournalLineRecord> torn = voucher("20240505", "WHOLE");
  torn.push_back(line("20240506", "TORN", "4000", 5, 0));
  const Case cases[] = {
      {"the program's system voucher", system, ""},
      {"the reserved system key", reserved, ""},
      {"a voucher of a closed period", closed, ""},
      {"a run of 10 lines under one key", overlong, "10 lines"},
      {"a voucher of a journal cut short", torn, "392", 100},
  };
  start();
  // Period 1 of four quarters is closed: the first open date is 1 April 2024.
  AdminSettingsRecord& settings = currentSettings();
  settings.startDate = "20240101";
  settings.endDate = "20241231";
  settings.periodCount = 4;
  // Four periods start at the four quarters, plus the date after the last one; with period 1 of 4
  // closed, the first date that may be booked is the start of period 2.
  settings.periodStarts = {"20240101", "20240401", "20240701", "20241001", "20250101"};
  settings.lastClosedPeriod = "01/04";
  settings.currentPeriod = "02/04";
  openFromMenu();
  // The booking date picker takes that first open date as its minimum.
  EXPECT_EQ(control<QDateEdit>("DateTimePicker2")->minimumDate(), QDate(2024, 4, 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeJournal(c.journal);
    if (c.cutShort) {
      std::string contents = journalBytes();
      contents.resize(contents.size() - c.cutShort);
      testing::writeFile(journalPath(), contents);
    }
    ASSERT_TRUE(run("leeslaatsterecordExecute"));
    // The voucher shown is the one the case's lines start with, which for the cut journal is WHOLE
    // rather than TORN.
    EXPECT_EQ(control("Edit3")->text().toStdString(), c.journal.front().entryNumber);
    EXPECT_FALSE(saveEnabled());
    EXPECT_FALSE(deleteEnabled());
    EXPECT_FALSE(control("Edit116")->isEnabled());
    EXPECT_TRUE(control("Edit123")->isReadOnly());
    // Rows 1 to 8 of the debit column are all locked, so none of the amounts can be edited.
    for (int row = 1; row <= 8; ++row) EXPECT_FALSE(cell(row, 5)->isEnabled()) << row;
    if (c.warning.isEmpty()) {
      EXPECT_TRUE(form()->statusText().isEmpty()) << form()->statusText().toStdString();
    } else {
      EXPECT_EQ(form()->statusKind(), StatusKind::Warning);
      EXPECT_TRUE(form()->statusText().contains(c.warning)) << form()->statusText().toStdString();
    }
    const std::string before = journalBytes();
    // Running both actions directly, past the grey buttons, must still leave the journal byte for
    // byte as it was.
    ASSERT_TRUE(run("OpslaanExecute"));
    ASSERT_TRUE(run("VerwijderenExecute"));
    EXPECT_EQ(journalBytes(), before);
  }
  // The system voucher shows its zero amounts in rows 1 and 2.
  writeJournal(system);
  ASSERT_TRUE(run("leeslaatsterecordExecute"));
  // Zero amounts are shown on the side the line books them, debit in row 1 and credit in row 2,
  // and the other side stays empty.
  EXPECT_EQ(cell(1, 5)->text(), "0,00");
  EXPECT_EQ(cell(2, 6)->text(), "0,00");
  EXPECT_TRUE(cell(1, 6)->text().isEmpty());
}

// --- linked vouchers, system bookings, account choice, languages -------------------------------

TEST_F(JournalFormTest, ALinkedVoucherIsChangedAndDeletedTogetherWithItsPaymentAndInvoice) {
  start();
  // A payment voucher: both lines were generated from payment 3 of customer 12, the second
  // settles invoice F7 booked on 20240301.
  std::vector<JournalLineRecord> payment = {line("20240305", "CUS12/3", "1000", 50, 0, 12),
                                            line("20240305", "CUS12/3", "1300", 0, 50, 12)};
  for (JournalLineRecord& l : payment) {
    l.invoiceAttached = true;
    l.partnerType = "CUS";
  }
  payment[1].invoiceNumber = "F7";
  // The line text of the settling line names the booking date and number of the invoice it
  // settles.
  payment[1].lineText = "20240301/F7";
  writeJournal(joined({voucher("20240301", "A"), payment}));
  openFromMenu();
  ASSERT_TRUE(run("leeslaatsterecordExecute"));
  EXPECT_TRUE(control("Edit5")->isVisibleTo(form()));
  EXPECT_EQ(control("Edit5")->text(), "12");
  EXPECT_EQ(control<QLabel>("Label30")->text(), "Customer");
  EXPECT_EQ(control<QLabel>("Label31")->text(), "PAYMENT");
  // Linked rows cannot be edited, so only the voucher text can be changed here.
  EXPECT_FALSE(cell(1, 5)->isEnabled()) << "a linked row is locked";

  // Without the payment in the payment file the change cannot keep its links.
  const std::string before = journalBytes();
  control("Edit116")->setText("changed");
  harness_.desktop().messages.clear();
  // With no payment record to keep the link, the action returns false after its single message and
  // leaves the journal and the record set as they were.
  EXPECT_FALSE(run("OpslaanExecute")) << "the action ends with its message";
  ASSERT_EQ(harness_.desktop().messages.size(), 1);
  EXPECT_EQ(harness_.desktop().messages[0],
            "The payment CUS12/3 of 20240305 is not in the payment file");
  EXPECT_EQ(journalBytes(), before);
  EXPECT_FALSE(recordStore().isSetOpen());

  // The payment record that the voucher key CUS12/3 points to, marked as already having its
  // voucher.
  PaymentRecord paid;
  paid.valueDate = "20240305";
  paid.kind = "CUS";
  paid.partnerNumber = 12;
  paid.number = 3;
  paid.amount = 50;
  paid.voucherCreated = true;
  testing::writeRecords(directory() + "payment.vlt", std::vector<PaymentRecord>{paid});
  // Invoice F7 of customer 12, fully paid by that payment and with its own voucher created.
  InvoiceRecord invoice;
  invoice.bookingDate = "20240301";
  invoice.partnerType = "CUS";
  invoice.partnerNumber = 12;
  invoice.invoiceNumber = "F7";
  invoice.amount = 50;
  invoice.paidAmount = 50;
  invoice.voucherCreated = true;
  testing::writeRecords(directory() + "invsum.vlt", std::vector<InvoiceRecord>{invoice});
  // Reads each file back and decodes its record, so the checks see what the form wrote and not the
  // objects built above.
  auto stored = [&]() {
    const std::string p = testing::readFile(directory() + "payment.vlt");
    const std::string i = testing::readFile(directory() + "invsum.vlt");
    return std::pair{PaymentRecord::decode(Bytes(p.begin(), p.end())),
                     InvoiceRecord::decode(Bytes(i.begin(), i.end()))};
  };

  harness_.desktop().messages.clear();
  EXPECT_TRUE(run("OpslaanExecute"));
  EXPECT_NE(journalBytes(), before);
  EXPECT_TRUE(stored().first.voucherCreated) << "the changed voucher keeps its payment";
  // Saving the change must not settle the invoice a second time, so the paid amount stays at the
  // 50 it already held.
  EXPECT_EQ(stored().second.paidAmount, 50) << "and settles the invoice once";

  ASSERT_TRUE(run("leeslaatsterecordExecute"));
  ASSERT_EQ(control("Edit3")->text(), "CUS12/3");
  // Deleting the payment voucher takes the payment's voucher mark and the invoice payment back
  // with it, but the invoice keeps its own voucher mark.
  ASSERT_TRUE(run("VerwijderenExecute"));
  EXPECT_EQ(journal().size(), 2u) << "only voucher A is left";
  EXPECT_FALSE(stored().first.voucherCreated);
  EXPECT_EQ(stored().second.paidAmount, 0);
  EXPECT_TRUE(stored().second.voucherCreated) << "the invoice keeps its own voucher";
  EXPECT_FALSE(recordStore().isSetOpen());
}

TEST_F(JournalFormTest, TheStartScreensSystemBookingWritesRowsOneAndTwoEvenWithoutAmount) {
  start();
  writeJournal(voucher("20240301", "A"));
  struct Case {
    const char* name;
    double amount;
    std::string date;
  };
  // Two bookings on different dates: one with a profit and one with a zero result, which must
  // still be written as two rows.
  const Case cases[] = {{"a profit", 1234.5, "20231231"}, {"no result", 0, "20240101"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SystemVoucherBooking booking;
    booking.bookingDate = TextToDate(c.date);
    booking.description = " 2023/12/12";
    booking.debitRow = {"result", "4000", "Rent"};
    booking.creditRow = {"result", "1000", "Bank"};
    booking.amount = c.amount;
    // The booking is made through the form object without opening the form from the menu.
    EXPECT_TRUE(form()->bookSystemVoucher(booking)) << "the form need not be shown";
  }
  const std::vector<JournalLineRecord> lines = journal();
  ASSERT_EQ(lines.size(), 6u);
  // In key order: 20231231 first, then 20240101, then the hand-made voucher of March.
  const std::string dates[] = {"20231231", "20231231", "20240101", "20240101"};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i].date, dates[i]);
    EXPECT_EQ(lines[i].entryNumber, "! SYSTEM");
    EXPECT_EQ(lines[i].partnerNumber, i % 2 == 0 ? -1 : 0);
    EXPECT_EQ(lines[i].timestamp, kStamp);
  }
  EXPECT_DOUBLE_EQ(lines[0].debit, 1234.5);
  EXPECT_DOUBLE_EQ(lines[1].credit, 1234.5);
  EXPECT_DOUBLE_EQ(lines[2].debit, 0);
  EXPECT_DOUBLE_EQ(lines[3].credit, 0);
  EXPECT_EQ(form()->state().mode, VoucherMode::Add) << "the profit mode ends with the booking";
}

// Sends the focus event straight to the widget, so its focus-in and focus-out handlers run without
// the window having real focus.
void focus(QWidget* widget, QEvent::Type type) {
  QFocusEvent event(type, Qt::TabFocusReason);
  QApplication::sendEvent(widget, &event);
}

TEST_F(JournalFormTest, AnAccountIsChosenByNumberOrCaptionFromTheListsOverTheRow) {
  start();
  openFromMenu();
  auto* byNumber = control<QComboBox>("ComboBox1");
  auto* byCaption = control<QComboBox>("ComboBox13");
  // The number list has an empty entry first and then one entry per account in file order; the
  // caption list is sorted without regard to case, which puts "cash register" between "Bank" and
  // "Debtors".
  ASSERT_EQ(byNumber->count(), 5);
  EXPECT_EQ(byNumber->itemText(0), "");
  EXPECT_EQ(byNumber->itemText(1), "4000{Rent}") << "file order";
  EXPECT_EQ(byNumber->itemText(4), "1300{Debtors}");
  const QStringList sorted = {"Bank{1000}", "cash register{2000}", "Debtors{1300}", "Rent{4000}"};
  for (int i = 0; i < byCaption->count(); ++i) EXPECT_EQ(byCaption->itemText(i), sorted[i]);

  struct Case {
    const char* name;
    int column;  // 2 number, 3 caption
    QString typedInList;
    QString number, caption;
    bool known;
  };
  // Each case types into the list over the number or the caption cell; a known account fills both
  // cells, while an unknown text leaves the row as the previous case left it and sets an error
  // status.
  const Case cases[] = {
      {"a number entry, in other case", 2, "2000{CASH REGISTER}", "2000", "cash register", true},
      {"a bare number", 2, "1300", "1300", "Debtors", true},
      {"a caption entry", 3, "Rent{4000}", "4000", "Rent", true},
      {"a bare caption", 3, "bank", "1000", "Bank", true},
      {"a text that names no account", 2, "9999", "1000", "Bank", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the status first makes the error check below see only the outcome of this case.
    form()->clearStatus();
    focus(cell(1, c.column), QEvent::FocusIn);
    QComboBox* list = c.column == 2 ? byNumber : byCaption;
    ASSERT_TRUE(list->isVisibleTo(form())) << "entering the edit offers the list";
    list->setEditText(c.typedInList);
    focus(list->lineEdit(), QEvent::FocusOut);
    EXPECT_FALSE(list->isVisibleTo(form())) << "leaving the list closes it";
    EXPECT_EQ(cell(1, 2)->text(), c.number);
    EXPECT_EQ(cell(1, 3)->text(), c.caption);
    EXPECT_EQ(form()->statusKind() == StatusKind::Error, !c.known);
  }
  // The list opens on the last entry that begins with the row's text.
  cell(2, 2)->setText("1");
  focus(cell(2, 2), QEvent::FocusIn);
  EXPECT_EQ(byNumber->currentText(), "1300{Debtors}");
  focus(byNumber->lineEdit(), QEvent::FocusOut);
}

TEST_F(JournalFormTest, CaptionsFollowTheLanguage) {
  // Installs the language files the program ships with, so real captions are compared instead of
  // the short test texts.
  harness_.installShippedFiles();
  start();
  struct Case {
    const char* language;
    QString debit, add, tab, paymentListTab, title, change;
  };
  const Case cases[] = {
      {"English", "Debit", "Add", "Journalize", "Payment list", "Journalizing", "Change"},
      {"Nederlands", "Debet", "Toevoegen", "Boeken", "Betalingenlijst", "Boekingen", "Wijzigen"},
  };
  writeJournal(voucher("20240301", "A"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // The language is switched before the form opens, so each opening builds its captions in that
    // language.
    harness_.useLanguage(c.language);
    openFromMenu();
    EXPECT_EQ(control<QLabel>("Label9")->text(), c.debit);
    EXPECT_EQ(control<QPushButton>("Button5")->text(), c.add);
    EXPECT_EQ(control<QTabBar>("TabControl1")->tabText(0), c.tab);
    // The pages of vouchers, templates, invoices, partners and payments; the import pages
    // are not part of the form.
    ASSERT_EQ(control<QTabBar>("TabControl1")->count(), 7);
    EXPECT_EQ(control<QTabBar>("TabControl1")->tabText(6), c.paymentListTab);
    EXPECT_TRUE(form()->windowTitle().endsWith(c.title)) << form()->windowTitle().toStdString();
    // Loading a voucher switches Button5 to the change caption of the current language.
    ASSERT_TRUE(run("leeslaatsterecordExecute"));
    EXPECT_EQ(control<QPushButton>("Button5")->text(), c.change);
    // Closing and processing events lets the next case open a fresh form in its own language.
    form()->close();
    harness_.processEvents();
  }
}

TEST_F(JournalFormTest, TheBookingDateOfANewVoucherCannotGoBeforeTheFirstOpenDate) {
  start();
  AdminSettingsRecord& settings = currentSettings();
  settings.periodCount = 4;
  settings.startDate = "20240101";
  settings.endDate = "20241231";
  settings.periodStarts = {"20240101", "20240401", "20240701", "20241001", "20250101"};
  // With period 2 of 4 closed, the first open date is the start of period 3, 1 July.
  settings.lastClosedPeriod = "02/04";
  settings.currentPeriod = "03/04";
  openFromMenu();
  auto* picker = control<QDateEdit>("DateTimePicker2");
  EXPECT_EQ(picker->minimumDate(), QDate(2024, 7, 1));
  // A date before the minimum is typed, and the picker clamps it to 1 July instead of taking it.
  typeVoucher(QDate(2024, 6, 30), "LATE");
  EXPECT_EQ(picker->date(), QDate(2024, 7, 1)) << "the picker keeps its minimum";
  // A settings record that names no start for the period after the closed one: nothing can
  // be told open, so nothing is saved.
  settings.periodStarts[2] = "";
  form()->close();
  harness_.processEvents();
  openFromMenu();
  EXPECT_EQ(form()->statusKind(), StatusKind::Error);
  typeVoucher(QDate(2024, 8, 1), "X");
  EXPECT_FALSE(saveEnabled());
  ASSERT_TRUE(run("OpslaanExecute"));
  EXPECT_FALSE(std::filesystem::exists(journalPath()));
}

TEST_F(JournalFormTest, AProposedVoucherKeepsTheDocumentsKeyAndATooLongOneIsRefusedNotCut) {
  start();
  openFromMenu();
  // Proposals are filled straight into the voucher page, as other parts of the program fill it,
  // without typing into widgets.
  VoucherPage& page = form()->voucherPage();
  struct Case {
    const char* name;
    std::string entry;
    bool fits;
  };
  // A key holds 20 characters; the second entry number is 23 characters long, so it is refused
  // whole instead of cut like a typed entry.
  const Case cases[] = {
      {"a key that fits", "CUS12/3", true},
      {"CUS1000/ and a 15-character invoice number", "CUS1000/INV-2024-000123", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VoucherProposal proposal;
    proposal.bookingDate = TextToDate("20240305");
    proposal.entryNumber = c.entry;
    proposal.description = "proposed";
    proposal.partnerNumber = 12;
    proposal.partnerType = "VEN";
    proposal.sourceReference = "20240305/" + c.entry;
    page.proposeVoucher(proposal);
    page.fillLine(1, "4000", "costs", 80, 'D');
    page.fillLine(2, "1000", "paid", 80, 'C');
    // A side mark other than 'D' or 'C' puts no amount in the row, and an account missing from the
    // chart gets no caption; the row is not saved.
    page.fillLine(3, "9999", "not in the chart", 5, 'X');
    // A proposed voucher locks its date and entry number, and the partner label follows the
    // proposal's partner type.
    EXPECT_FALSE(control<QDateEdit>("DateTimePicker2")->isEnabled());
    EXPECT_FALSE(control("Edit3")->isEnabled());
    EXPECT_EQ(control<QLabel>("Label30")->text(), "Vendor");
    EXPECT_EQ(cell(1, 3)->text(), "Rent") << "the caption comes from the chart";
    EXPECT_EQ(cell(2, 6)->text(), "80,00");
    EXPECT_TRUE(cell(2, 5)->text().isEmpty());
    EXPECT_TRUE(cell(3, 3)->text().isEmpty()) << "an account the chart lacks has no caption";
    EXPECT_TRUE(cell(3, 5)->text().isEmpty() && cell(3, 6)->text().isEmpty());
    EXPECT_EQ(saveEnabled(), c.fits);
    const std::size_t before = journal().size();
    ASSERT_TRUE(run("OpslaanExecute"));
    // Only the voucher that fits adds its two lines; the too-long one adds nothing.
    EXPECT_EQ(journal().size(), before + (c.fits ? 2 : 0));
  }
  const std::vector<JournalLineRecord> lines = journal();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].entryNumber, "CUS12/3");
  EXPECT_EQ(lines[0].partnerNumber, 12) << "the partner of the proposal on the first line";
  EXPECT_EQ(lines[0].partnerType, "VEN");
  EXPECT_EQ(lines[1].partnerNumber, 0);
}

TEST_F(JournalFormTest, DeletingAVoucherThatAnotherCopyRemovedSaysSoAndChangesNothing) {
  start();
  const std::vector<JournalLineRecord> b = voucher("20240305", "B");
  writeJournal(b);
  openFromMenu();
  struct Case {
    const char* name;
    std::vector<JournalLineRecord> journalMeanwhile;
    QString status;
    StatusKind kind;
  };
  // Between loading B and deleting it, the journal is replaced as another copy of the program
  // might replace it.
  const Case cases[] = {
      {"the voucher is gone", voucher("20240301", "A"), "NOT FOUND", StatusKind::Notice},
      {"the journal is empty", {}, "EMPTY FILE", StatusKind::Error},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // B is written back before each case so that it can be loaded again.
    writeJournal(b);
    ASSERT_TRUE(run("leeslaatsterecordExecute"));
    ASSERT_EQ(control("Edit3")->text(), "B");
    writeJournal(c.journalMeanwhile);
    const std::string before = journalBytes();
    ASSERT_TRUE(run("VerwijderenExecute"));
    EXPECT_EQ(form()->statusText(), c.status);
    EXPECT_EQ(form()->statusKind(), c.kind);
    // Neither case writes anything; the form reports what it found and starts a new voucher.
    EXPECT_EQ(journalBytes(), before);
    EXPECT_TRUE(control("Edit3")->text().isEmpty()) << "a new voucher follows";
  }
}

TEST_F(JournalFormTest, TheModeIsTheFormsOwnNotTheSaveButtonsCaption) {
  start();
  // A language whose add and change captions are the same text.
  std::map<int, std::string> texts = kTestTexts;
  // Both captions are the same text, so only the form's own mode can tell adding from changing.
  texts[kTextAdd] = "SAVE";
  texts[kTextChange] = "SAVE";
  session().language = languageOf(texts);
  // Reapplies the captions to the forms so the button shows the new text.
  runCaptionRoutine(harness_.program().forms());
  writeJournal(voucher("20240305", "A1", 10));
  openFromMenu();
  // A1 is typed as a new voucher with a different amount over an existing A1; in add mode the save
  // must be refused and not replace the stored voucher.
  typeVoucher(QDate(2024, 3, 5), "A1", "99,00");
  EXPECT_EQ(control<QPushButton>("Button5")->text(), "SAVE");
  const std::string before = journalBytes();
  ASSERT_TRUE(run("OpslaanExecute"));
  EXPECT_EQ(form()->statusText(), "EXISTS") << "a new voucher never replaces an old one";
  EXPECT_EQ(journalBytes(), before);
}

TEST_F(JournalFormTest, AmountsAreFilteredWhileTypedAndRewrittenWhenLeft) {
  start();
  openFromMenu();
  struct Case {
    const char* name;
    QString typed;
    QString kept;  // while typing
    QString left;  // after leaving the edit
  };
  // While typing, characters that cannot belong to an amount are dropped along with any decimal
  // past the second; on leaving, a valid amount is rewritten with two decimals, and empty or
  // unconvertible text is left as typed.
  const Case cases[] = {
      {"a whole number", "7", "7", "7,00"},
      {"one decimal", "1250,5", "1250,5", "1250,50"},
      {"letters and a third decimal are dropped", "12ab,345", "12,34", "12,34"},
      {"nothing typed stays empty", "", "", ""},
      {"a minus inside is no amount and stays", "1-2", "1-2", "1-2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same debit cell of row 1 takes every case, so the last one leaves "1-2" in it for the
    // save check below.
    QLineEdit* debit = cell(1, 5);
    debit->setText(c.typed);
    EXPECT_EQ(debit->text(), c.kept);
    focus(debit, QEvent::FocusIn);
    focus(debit, QEvent::FocusOut);
    EXPECT_EQ(debit->text(), c.left);
  }
  // The amount that does not convert keeps the voucher from being saved, however the save
  // is started.
  typeHeader(QDate(2024, 3, 5), "BAD");
  // Row 2 credits 12 against the unconverted "1-2" still in row 1's debit cell, so no totals can
  // be formed and the save stays refused.
  typeRow(2, "1000", "", "12");
  EXPECT_FALSE(saveEnabled());
  ASSERT_TRUE(run("OpslaanExecute"));
  EXPECT_EQ(form()->statusKind(), StatusKind::Error);
  // Not even a journal file is created when the save is refused.
  EXPECT_FALSE(std::filesystem::exists(journalPath()));
}

}  // namespace
}  // namespace tallymoor
