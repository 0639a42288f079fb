// The template choice above the pages of the journalizing form and its template page: a
// template is stored from the entry grid, applied to a new voucher, replaced and deleted, and
// the choice follows the template file as other copies of the program change it.
#include "journal/forms/template_page.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QWheelEvent>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "journal/forms/journal_form.h"
#include "journal/forms/journal_form_fixture.h"
#include "records/journal_template_record.h"
#include "startup/language_text_numbers.h"
#include "startup/session.h"
#include "support/keys.h"
#include "support/record_file_contents.h"

namespace tallymoor {
namespace {

// Texts passed to start(). The tests compare against these exact strings: Button5 must read "ADD"
// after a template is applied, and a store or delete without a name must show "NO NAME" in the
// status.
const std::map<int, std::string> kTestTexts = {
    {0, "Testing"},
    {kTextAdd, "ADD"},
    {kTextChange, "CHANGE"},
    {kTextTemplateWithoutName, "NO NAME"},
};

// One row of a template as another copy of the program would have stored it.
JournalLineRecord templateRow(const std::string& description, const std::string& number,
                              const std::string& caption, double debit, double credit) {
  // Fields not assigned here, such as costCentre, keep whatever a default-constructed
  // JournalLineRecord holds.
  JournalLineRecord row;
  row.lineText = description;
  row.accountNumber = number;
  row.accountCaption = caption;
  row.debit = debit;
  row.credit = credit;
  return row;
}

// A template of two rows, debit and credit `amount`, its descriptions naming it.
JournalTemplateRecord storedTemplate(const std::string& name, double amount = 10) {
  JournalTemplateRecord t;
  t.name = name;
  // Only rows 0 and 1 are filled, and they balance at `amount`. For example,
  // storedTemplate("Rent", 30) gives "Rent costs" with a debit of 30 on 4000 and "Rent paid" with
  // a credit of 30 on 1000. The tests recognise which template was applied by the description in
  // row 1.
  t.rows[0] = templateRow(name + " costs", "4000", "Rent", amount, 0);
  t.rows[1] = templateRow(name + " paid", "1000", "Bank", 0, amount);
  return t;
}

// Controls are looked up by object name through the fixture. Each test starts the form's harness
// with kTestTexts before its first step.
class TemplatePageTest : public testing::JournalFormFixture {
 protected:
  void SetUp() override { start(kTestTexts); }

  QComboBox* choice() { return control<QComboBox>("ComboBox11"); }
  void click(const char* button) { control<QPushButton>(button)->click(); }
  // A template chosen from the list, as a selection there does it.
  void choose(const QString& name) {
    // The exact, case-sensitive match keeps "Rent" and "rent" apart. Index 0 is the empty entry
    // that offered() always lists first, so a template must be found at index 1 or later.
    const int index = choice()->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ASSERT_GT(index, 0) << name.toStdString() << " is not offered";
    choice()->setCurrentIndex(index);
    // Pending events are processed so that the reaction to the selection has run before the test
    // reads the grid.
    harness_.processEvents();
  }
  // Leaves the template choice for the next field.
  void leaveChoice() {
    // A focus-out with the tab reason, sent straight to the choice, has the same effect as tabbing
    // away; the tests use it to trigger applying a typed name.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(choice(), &out);
    harness_.processEvents();
  }
  QStringList offered() {
    QStringList names;
    // The empty first entry is included, so a file without templates yields {""}.
    for (int i = 0; i < choice()->count(); ++i) names << choice()->itemText(i);
    return names;
  }
  // Template management: page 1 for `name`, with or without amounts, then the store.
  void storeAs(const QString& name, bool withAmounts = true) {
    // Button4 opens the template page. Button1 stores under the name in Edit2. RadioButton1 keeps
    // the amounts and RadioButton2 drops them.
    click("Button4");
    control("Edit2")->setText(name);
    control<QRadioButton>(withAmounts ? "RadioButton1" : "RadioButton2")->setChecked(true);
    click("Button1");
  }
  void typeRow(int row, const QString& description, const QString& account, const QString& debit,
               const QString& credit, const QString& costCentre = {}) {
    // Grid columns 1 to 6 are description, account, caption, cost centre, debit and credit,
    // counted from 1.
    cell(row, 1)->setText(description);
    cell(row, 2)->setText(account);
    // The caption is filled here only for accounts 4000 and 1000; any other account, such as 1300,
    // gets an empty caption.
    cell(row, 3)->setText(account == "4000" ? "Rent" : account == "1000" ? "Bank" : "");
    cell(row, 4)->setText(costCentre);
    cell(row, 5)->setText(debit);
    cell(row, 6)->setText(credit);
  }
  // Every edit of the grid, row by row, "|" between columns.
  QStringList gridTexts() {
    QStringList rows;
    // All eight grid rows are read, so a row the template leaves empty shows up as "|||||".
    for (int row = 1; row <= 8; ++row) {
      QStringList columns;
      for (int column = 1; column <= 6; ++column) columns << cell(row, column)->text();
      rows << columns.join('|');
    }
    return rows;
  }
  // Eight rows, each with six empty columns joined by five "|".
  QStringList emptyGrid() { return QStringList(8, "|||||"); }

  std::string templatesPath() { return pathOf("booktemp.vlt"); }
  void writeTemplates(const std::vector<JournalTemplateRecord>& templates) {
    // The whole file is rewritten, which imitates another copy of the program changing the
    // templates while this form is open.
    testing::writeRecords(templatesPath(), templates);
  }
  std::string templateBytes() { return bytesOf("booktemp.vlt"); }
  std::vector<JournalTemplateRecord> templates() {
    return recordsIn<JournalTemplateRecord>("booktemp.vlt");
  }
  std::vector<std::string> storedNames() {
    std::vector<std::string> names;
    for (const JournalTemplateRecord& t : templates()) names.push_back(t.name);
    return names;
  }
};

// --- storing and applying ----------------------------------------------------------------------

TEST_F(TemplatePageTest, AStoredTemplateAppliedToANewVoucherFillsTheGridWithOrWithoutItsAmounts) {
  struct Case {
    const char* name;
    bool withAmounts;
    double debit;
    QString debitShown;
    QString creditShown;
    QString total;
  };
  // The debit is typed as "1.250,50" and the credit as "1250,5"; both are stored as 1250.5. The
  // grid shows them back as "1250,50" and the totals as "1.250,50". Without amounts, 0 is stored,
  // the amount cells stay empty and the totals read "0,00".
  const Case cases[] = {
      {"with amounts", true, 1250.5, "1250,50", "1250,50", "1.250,50"},
      {"without amounts", false, 0, "", "", "0,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts without a template file, so exactly one record and the list {"", "Rent"}
    // are expected.
    std::filesystem::remove(templatesPath());
    openFromMenu();
    typeRow(1, "monthly rent", "4000", "1.250,50", "", "CC7");
    typeRow(2, "paid from bank", "1000", "", "1250,5");
    // Row 3 has an account but no amounts and no caption; it must survive the store and the apply
    // all the same.
    typeRow(3, "a note without amounts", "1300", "", "");
    storeAs("Rent", c.withAmounts);
    EXPECT_EQ(form()->currentPage(), JournalPage::kVoucherPage) << "back on the voucher page";
    EXPECT_EQ(offered(), QStringList({"", "Rent"})) << "the list is read again";

    const std::vector<JournalTemplateRecord> stored = templates();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].name, "Rent");
    EXPECT_EQ(stored[0].rows[0].lineText, "monthly rent");
    EXPECT_EQ(stored[0].rows[0].accountNumber, "4000");
    EXPECT_EQ(stored[0].rows[0].accountCaption, "Rent");
    EXPECT_EQ(stored[0].rows[0].costCentre, "CC7");
    EXPECT_EQ(stored[0].rows[0].debit, c.debit);
    EXPECT_EQ(stored[0].rows[1].credit, c.debit);
    EXPECT_EQ(stored[0].rows[2].accountNumber, "1300");
    // Only three rows were typed, so the fourth stored row is empty.
    EXPECT_EQ(stored[0].rows[3].accountNumber, "");

    // A voucher begun by hand gives way to the template's.
    ASSERT_TRUE(run("annulerenExecute"));
    control("Edit3")->setText("HAND1");
    typeRow(5, "typed", "4000", "5", "");
    choose("Rent");
    EXPECT_EQ(choice()->currentText(), "Rent") << "the choice keeps the name";
    EXPECT_EQ(control("Edit3")->text(), "") << "a new voucher: the header as New leaves it";
    // Row 5, typed by hand, is gone. Row 3 keeps its empty caption, and the cost centre appears
    // only where one was stored.
    EXPECT_EQ(gridTexts(), QStringList({"monthly rent|4000|Rent|CC7|" + c.debitShown + "|",
                                        "paid from bank|1000|Bank|||" + c.creditShown,
                                        "a note without amounts|1300||||", "|||||", "|||||",
                                        "|||||", "|||||", "|||||"}));
    EXPECT_EQ(control("Edit88")->text(), control("Edit89")->text());
    EXPECT_EQ(control("Edit88")->text().trimmed(), c.total) << "the totals are recomputed";
    EXPECT_EQ(control("Edit89")->text().trimmed(), c.total);
    // After a template is applied, Button5 shows the kTextAdd text, not kTextChange.
    EXPECT_EQ(control<QPushButton>("Button5")->text(), "ADD");
    // The form is closed and the events are processed so that the next case's openFromMenu opens
    // it afresh.
    form()->close();
    harness_.processEvents();
  }
}

TEST_F(TemplatePageTest, StoringUnderAnExistingNameReplacesItsRowsInPlace) {
  // "Rent" sits between two other records, so an in-place replacement must leave it at index 1.
  // Its neighbours are compared byte for byte through encode().
  writeTemplates({storedTemplate("Alpha"), storedTemplate("Rent"), storedTemplate("Wages")});
  const std::vector<JournalTemplateRecord> before = templates();
  openFromMenu();
  typeRow(1, "new rent", "4000", "700", "");
  typeRow(2, "new payment", "1000", "", "700");
  storeAs("Rent");

  const std::vector<JournalTemplateRecord> after = templates();
  ASSERT_EQ(after.size(), 3u) << "no second \"Rent\"";
  EXPECT_EQ(after[0].encode(), before[0].encode());
  EXPECT_EQ(after[2].encode(), before[2].encode());
  EXPECT_EQ(after[1].name, "Rent");
  EXPECT_EQ(after[1].rows[0].lineText, "new rent");
  EXPECT_EQ(after[1].rows[0].debit, 700);
  EXPECT_EQ(after[1].rows[1].credit, 700);
}

TEST_F(TemplatePageTest, NamesThatDifferOnlyInCaseAreTwoTemplatesTheCapitalFirst) {
  openFromMenu();
  typeRow(1, "small", "4000", "1", "");
  storeAs("rent");
  typeRow(1, "capital", "4000", "2", "");
  storeAs("Rent");
  // "Rent" is expected before "rent" in the file even though it was stored second.
  EXPECT_EQ(storedNames(), (std::vector<std::string>{"Rent", "rent"}));
  EXPECT_EQ(offered(), QStringList({"", "Rent", "rent"}));

  // Each spelling must bring its own rows, shown here by the description in row 1.
  choose("rent");
  EXPECT_EQ(cell(1, 1)->text(), "small");
  choose("Rent");
  EXPECT_EQ(cell(1, 1)->text(), "capital");
}

TEST_F(TemplatePageTest, ANameTypedIntoTheChoiceAppliesWhenTheChoiceIsLeft) {
  // The two templates differ only in the case of the name, so their row-1 descriptions, "Rent
  // costs" and "rent costs", tell which one was applied.
  writeTemplates({storedTemplate("Rent", 30), storedTemplate("rent", 40)});
  openFromMenu();
  struct Case {
    const char* name;
    QString typed;
    QString applied;     // the description of row 1 afterwards
    QString shown;       // the choice's text afterwards
    bool enter = false;  // Enter before the choice is left
  };
  // "RENT" has no exact match, so the first match ignoring case, "Rent", is applied and its
  // spelling replaces the typed text. "rent" matches exactly and wins over "Rent", which comes
  // first. "Rents" matches nothing, so row 1 keeps "kept" and the typed text stays.
  const Case cases[] = {
      {"other case: the first match", "RENT", "Rent costs", "Rent"},
      {"the exact spelling before an earlier match", "rent", "rent costs", "rent"},
      {"no template of that name: the voucher stays", "Rents", "kept", "Rents"},
      {"Enter on a typed name", "RENT", "Rent costs", "Rent", true},
      {"Enter on the exact spelling", "rent", "rent costs", "rent", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(run("annulerenExecute"));
    // This marker stays in row 1 only if no template is applied.
    cell(1, 1)->setText("kept");
    choice()->setFocus();
    // The edit is cleared because the choice still holds the text left by the previous case.
    choice()->lineEdit()->clear();
    testing::typeText(choice(), c.typed);
    if (c.enter) {
      testing::sendKey(choice(), Qt::Key_Return);
      // Enter has already applied the template. If leaving applied it a second time, row 2 would
      // become the template's "Rent paid" and this typed text would be lost.
      cell(2, 1)->setText("typed after Enter");
    }
    leaveChoice();
    if (c.enter) {
      EXPECT_EQ(cell(2, 1)->text(), "typed after Enter") << "applied once";
    }
    EXPECT_EQ(cell(1, 1)->text(), c.applied);
    EXPECT_EQ(choice()->currentText(), c.shown);
  }

  // Passing through the choice without typing applies nothing again: the rows typed after
  // a template was applied stay.
  choose("Rent");
  // Applying the template again would start a new voucher and empty row 3; the template itself has
  // only two rows.
  cell(3, 1)->setText("typed after applying");
  leaveChoice();
  EXPECT_EQ(cell(3, 1)->text(), "typed after applying");
  // Nor does the mouse wheel scrolling over it.
  QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(choice(), &wheel);
  harness_.processEvents();
  EXPECT_EQ(choice()->currentText(), "Rent");
  EXPECT_EQ(cell(3, 1)->text(), "typed after applying");
}

// --- deleting ----------------------------------------------------------------------------------

TEST_F(TemplatePageTest, DeletingTheOnlyTemplateLeavesAnEmptyFileAndANewVoucher) {
  // Deleting the only record must leave the file in place with no bytes, not remove it.
  writeTemplates({storedTemplate("Rent")});
  openFromMenu();
  choose("Rent");
  ASSERT_EQ(cell(1, 1)->text(), "Rent costs");
  click("Button4");
  EXPECT_EQ(control("Edit2")->text(), "Rent") << "the chosen template is the one managed";
  // Button2 deletes the template named in Edit2.
  click("Button2");

  EXPECT_TRUE(std::filesystem::exists(templatesPath()));
  EXPECT_EQ(templateBytes(), "");
  EXPECT_EQ(offered(), QStringList({""}));
  EXPECT_EQ(choice()->currentText(), "");
  EXPECT_EQ(gridTexts(), emptyGrid()) << "New ran";
  EXPECT_EQ(form()->currentPage(), JournalPage::kVoucherPage);
}

TEST_F(TemplatePageTest, DeletingANameThatIsNotThereChangesNothingInTheFile) {
  writeTemplates({storedTemplate("Rent"), storedTemplate("Wages")});
  const std::string before = templateBytes();
  openFromMenu();
  // The names tried are an absent one, one that differs only in case and a prefix. None of them
  // may delete "Rent", and the status must mention the name that was tried.
  for (const char* name : {"Payroll", "RENT", "Ren"}) {
    SCOPED_TRACE(name);
    click("Button4");
    control("Edit2")->setText(name);
    click("Button2");
    EXPECT_EQ(templateBytes(), before);
    EXPECT_EQ(form()->currentPage(), JournalPage::kVoucherPage);
    EXPECT_TRUE(form()->statusText().contains(name)) << form()->statusText().toStdString();
  }
}

TEST_F(TemplatePageTest, StoreAndDeleteWithoutANameAreRefusedInRed) {
  writeTemplates({storedTemplate("Rent")});
  const std::string before = templateBytes();
  openFromMenu();
  typeRow(1, "rent", "4000", "10", "");
  struct Case {
    const char* name;
    const char* button;
    QString typed;
  };
  // A name of blanks only is refused like an empty one, for both store and delete.
  const Case cases[] = {
      {"store, empty", "Button1", ""},
      {"store, blanks", "Button1", "   "},
      {"delete, empty", "Button2", ""},
      {"delete, blanks", "Button2", "  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    click("Button4");
    control("Edit2")->setText(c.typed);
    click(c.button);
    EXPECT_EQ(form()->statusText(), "NO NAME");
    EXPECT_EQ(form()->statusKind(), StatusKind::Error);
    EXPECT_EQ(templateBytes(), before);
    EXPECT_EQ(form()->currentPage(), JournalPage::kTemplatePage) << "still there to name it";
    // Button3 cancels back to the voucher page so that the next case starts from there.
    click("Button3");
  }
  EXPECT_EQ(cell(1, 1)->text(), "rent") << "the voucher was not touched";
}

// --- the file as other copies of the program change it -------------------------------------------

TEST_F(TemplatePageTest, ATemplateDeletedElsewhereAfterTheListWasReadIsNotFound) {
  writeTemplates({storedTemplate("Rent"), storedTemplate("Wages")});
  openFromMenu();
  // Another copy deletes "Rent" while this one still offers it.
  writeTemplates({storedTemplate("Wages")});
  cell(1, 1)->setText("typed");
  choose("Rent");
  EXPECT_TRUE(form()->statusText().contains("not found")) << form()->statusText().toStdString();
  EXPECT_EQ(form()->statusKind(), StatusKind::Error);
  // The row typed before choosing, "typed", is gone as well: the grid ends up empty.
  EXPECT_EQ(gridTexts(), emptyGrid()) << "nothing applied to the new voucher";
  EXPECT_EQ(offered(), QStringList({"", "Wages"})) << "the choice offers what is there";
}

TEST_F(TemplatePageTest, TheListIsReadAgainAfterEveryStoreAndDeleteAndWhenTheFormOpens) {
  writeTemplates({storedTemplate("A")});
  openFromMenu();
  EXPECT_EQ(offered(), QStringList({"", "A"}));

  // Another copy adds "B": this copy's store shows it too.
  writeTemplates({storedTemplate("A"), storedTemplate("B")});
  typeRow(1, "c", "4000", "1", "");
  storeAs("C");
  EXPECT_EQ(offered(), QStringList({"", "A", "B", "C"}));

  // Another copy deletes "A": this copy's delete of "C" shows that too.
  writeTemplates({storedTemplate("B"), templates()[2]});
  click("Button4");
  control("Edit2")->setText("C");
  click("Button2");
  EXPECT_EQ(offered(), QStringList({"", "B"}));

  // Between two openings of the form.
  form()->close();
  harness_.processEvents();
  writeTemplates({storedTemplate("B"), storedTemplate("Z")});
  openFromMenu();
  EXPECT_EQ(offered(), QStringList({"", "B", "Z"}));
  // A reopened form starts with no template chosen.
  EXPECT_EQ(choice()->currentText(), "");
}

TEST_F(TemplatePageTest, AFileThatCannotBeOpenedShowsTheRecordStoreMessageAndStaysAsItWas) {
  writeTemplates({storedTemplate("Rent")});
  openFromMenu();
  // The file is damaged after the list was read: no whole number of records.
  const std::string damaged = templateBytes() + "xyz";
  testing::writeFile(templatesPath(), damaged);
  typeRow(1, "rent", "4000", "10", "");
  struct Case {
    const char* name;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"store", [&] { storeAs("Other"); }},
      {"delete",
       [&] {
         click("Button4");
         control("Edit2")->setText("Rent");
         click("Button2");
       }},
      {"apply", [&] { choose("Rent"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The messages are cleared per case, so exactly one message mentioning "damaged" is expected
    // from each action. The file bytes must stay unchanged and the record store must not be left
    // open.
    harness_.desktop().messages.clear();
    c.act();
    ASSERT_EQ(harness_.desktop().messages.size(), 1);
    EXPECT_TRUE(harness_.desktop().messages[0].contains("damaged"))
        << harness_.desktop().messages[0].toStdString();
    EXPECT_EQ(templateBytes(), damaged);
    EXPECT_FALSE(recordStore().isSetOpen());
    click("Button3");
  }
}

// --- page 1 ------------------------------------------------------------------------------------

TEST_F(TemplatePageTest, ManagementShowsPageOneWithAmountsAndTheGridGreyedAndCancelGoesBack) {
  writeTemplates({storedTemplate("Rent")});
  openFromMenu();
  // The store menu item is checked on the voucher page here and again after page 1 is left.
  auto* storeItem = control<QAction>("sjabloonopslaan");
  EXPECT_FALSE(storeItem->isEnabled()) << "the menu works on page 1 only";
  // Choosing without amounts beforehand shows that page 1 resets to RadioButton1.
  control<QRadioButton>("RadioButton2")->setChecked(true);
  choose("Rent");
  control<QAction>("emplatemanagement2")->trigger();
  harness_.processEvents();

  EXPECT_EQ(form()->currentPage(), JournalPage::kTemplatePage);
  EXPECT_EQ(form()->helpMarker(), "<JVT00>");
  EXPECT_EQ(control("Edit2")->text(), "Rent");
  EXPECT_TRUE(control<QRadioButton>("RadioButton1")->isChecked()) << "amounts are kept first";
  EXPECT_TRUE(storeItem->isEnabled());
  auto* rows = control<QTableWidget>("TemplateRows");
  EXPECT_FALSE(rows->isEnabled());
  // TemplateRows counts its columns from 0. Column 3 shows the stored amount of 10 as "10,00", and
  // the table is disabled while it displays the chosen template.
  EXPECT_EQ(rows->item(0, 0)->text(), "Rent costs");
  EXPECT_EQ(rows->item(1, 1)->text(), "1000");
  EXPECT_EQ(rows->item(0, 3)->text(), "10,00");
  control<QRadioButton>("RadioButton2")->setChecked(true);
  // Switching to RadioButton2 hides both amount columns.
  EXPECT_TRUE(rows->isColumnHidden(3) && rows->isColumnHidden(4)) << "no amounts kept";

  control<QAction>("sjabloonannuleren")->trigger();
  harness_.processEvents();
  EXPECT_EQ(form()->currentPage(), JournalPage::kVoucherPage);
  EXPECT_EQ(control("Edit2")->text(), "");
  EXPECT_FALSE(storeItem->isEnabled());

  // A name typed into the choice that names no template yet is the name to store under.
  choice()->setEditText("Office costs");
  click("Button4");
  EXPECT_EQ(control("Edit2")->text(), "Office costs");
  click("Button3");
  harness_.processEvents();
  EXPECT_EQ(form()->currentPage(), JournalPage::kVoucherPage);
  EXPECT_EQ(control("Edit2")->text(), "");
  EXPECT_FALSE(storeItem->isEnabled());
  // Row 1 still holds the "Rent costs" applied earlier, and no template has been stored.
  EXPECT_EQ(cell(1, 1)->text(), "Rent costs") << "cancel keeps the voucher";
  EXPECT_EQ(templates().size(), 1u);
}

}  // namespace
}  // namespace tallymoor
