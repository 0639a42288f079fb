// Closing a period from the report form and undoing it on the settings form: the check of
// the administration first, the freeze, the form shown again, the new book year's periods,
// the unfreeze.

#include <QAction>
#include <QPushButton>
#include <QTabWidget>

#include "administrations/forms/admin_settings_form.h"
#include "journal/voucher_key.h"
#include "period-close/period_unfreeze.h"
#include "records/freeze_record.h"
#include "records/invoice_record.h"
#include "reports/forms/report_form_fixture.h"
#include "startup/forms/language_text.h"
#include "startup/program_texts.h"
#include "support/money_literals.h"

namespace tallymoor::testing {
namespace {

// SetUp installs the shipped files, starts the program in English, writes a journal with entry 1
// in January and entry 2 in February, and stores a trial-balance template as the balance template.
class PeriodFreezeFormTest : public ReportFormFixture {
 protected:
  void SetUp() override {
    harness_.installShippedFiles();
    start();
    harness_.useLanguage("English");
    // Without loaded texts, the later status comparisons would compare empty strings and could
    // pass falsely.
    ASSERT_FALSE(languageText(kTextUnfreezeDone).isEmpty());
    // Entry 1 debits 121,10 to 1000 and credits 100,10 to sales 8000 and 21,00 to 0900, so
    // January's result is 100,10.
    writeJournal({daybookLine("20240110", "1", "1000", 121.10, 0),
                  daybookLine("20240110", "1", "8000", 0, 100.10),
                  daybookLine("20240110", "1", "0900", 0, 21.00),
                  daybookLine("20240220", "2", "4000", 30.30, 0),
                  daybookLine("20240220", "2", "1000", 0, 30.30)});
    writeTemplate("balancetemplate.rtf", trialBalanceTemplate());
  }
  // The balance sheet of the period on top of the list, generated.
  void generateBalanceSheet() {
    choose("ComboBox4", 1);
    choose("ComboBox1", 0);
    ASSERT_TRUE(run("genereerrapport"));
    // On failure the form's status text is printed, which says why the freeze is not offered.
    ASSERT_TRUE(form()->freezeAvailable()) << form()->statusText().toStdString();
  }
  std::vector<FreezeRecord> freezes() { return recordsIn<FreezeRecord>("freeze.vlt"); }
  std::vector<JournalLineRecord> systemLines() {
    std::vector<JournalLineRecord> found;
    for (const JournalLineRecord& line : recordsIn<JournalLineRecord>("book.vlt"))
      if (line.entryNumber.rfind(kSystemEntryNumber, 0) == 0) found.push_back(line);
    return found;
  }
  template <typename Record>
  std::vector<Record> recordsIn(const std::string& name) {
    std::vector<Record> records;
    if (!std::filesystem::exists(pathOf(name))) return records;
    const std::string bytes = readFile(pathOf(name));
    for (std::size_t at = 0; at + Record::kSize <= bytes.size(); at += Record::kSize)
      records.push_back(
          Record::decode(Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                               bytes.begin() + static_cast<std::ptrdiff_t>(at + Record::kSize))));
    return records;
  }
  AdminSettingsForm* settingsForm() {
    return static_cast<AdminSettingsForm*>(harness_.form("Tadministrationsetting"));
  }
};

TEST_F(PeriodFreezeFormTest, AFreezeClosesThePeriodBooksItsResultAndShowsTheFormAgain) {
  openFromMenu();
  generateBalanceSheet();
  // The status text in the next line must match the program's text exactly.
  ASSERT_TRUE(run("freezeperiode"));
  EXPECT_EQ(form()->statusText(), " freeze succesful ");
  EXPECT_TRUE(form()->isVisible());
  EXPECT_EQ(control("ComboBox4")->currentIndex(), 1);
  QComboBox* periods = control("ComboBox1");
  // The frozen January stays in the list below February, which becomes the newest period.
  ASSERT_EQ(periods->count(), 2);
  EXPECT_EQ(periods->itemText(0), "2024-02/12");
  EXPECT_EQ(periods->itemText(1), "2024-01/12");
  const std::vector<FreezeRecord> frozen = freezes();
  ASSERT_EQ(frozen.size(), 1u);
  EXPECT_EQ(frozen[0].periodLabel, "2024-01/12");
  // The settings store the period without its year, so "2024-01/12" is saved as "01/12".
  EXPECT_EQ(currentSettings().lastClosedPeriod, "01/12");
  EXPECT_EQ(currentSettings().currentPeriod, "02/12");
  // The period's result, 100,10 of sales, from the transfer to the profit account.
  const std::vector<JournalLineRecord> result = systemLines();
  ASSERT_EQ(result.size(), 2u);
  // The result is booked on 20240131, the last day of the frozen period.
  EXPECT_EQ(result[0].date, "20240131");
  // The first system line carries the January result: 100,10 of sales less no costs.
  EXPECT_EQ(Money::of(result[0].debit) - Money::of(result[0].credit), cents(10010));
  EXPECT_FALSE(form()->findChild<QAction*>("freezeperiode")->isEnabled());
  // The freeze must leave the record store's set closed.
  EXPECT_FALSE(recordStore().isSetOpen());
}

TEST_F(PeriodFreezeFormTest, AFaultInTheAdministrationRefusesTheFreezeAndWritesNothing) {
  // An invoice that says it has its voucher, which the journal lacks.
  InvoiceRecord flagged = invoice("20240105", "S-1", "CUS", 1, 50, 0);
  // Flagging the voucher as created, with no matching line in the journal, is a fault the check
  // finds.
  flagged.voucherCreated = true;
  writeRecords(pathOf("invsum.vlt"), std::vector<InvoiceRecord>{flagged});
  openFromMenu();
  generateBalanceSheet();
  // Snapshots of both files prove afterwards that the refused freeze wrote nothing.
  const std::string settingsBefore = readFile(pathOf("adminset.vlt"));
  const std::string journalBefore = readFile(pathOf("book.vlt"));
  ASSERT_TRUE(run("freezeperiode"));
  EXPECT_EQ(form()->statusKind(), StatusKind::Error);
  EXPECT_EQ(form()->statusText(), fromRecordText(programText(ProgramText::FreezeRefusedByCheck)));
  EXPECT_TRUE(shownText().contains("invsum.vlt record 1")) << shownText().toStdString();
  EXPECT_TRUE(freezes().empty());
  EXPECT_EQ(readFile(pathOf("adminset.vlt")), settingsBefore);
  EXPECT_EQ(readFile(pathOf("book.vlt")), journalBefore);
}

TEST_F(PeriodFreezeFormTest, AnInvoiceWithoutVoucherBeforeThePeriodEndIsSaidAndNothingFrozen) {
  // This invoice is dated inside January and has no voucher, which blocks the freeze with a
  // message.
  writeRecords(pathOf("invsum.vlt"),
               std::vector<InvoiceRecord>{invoice("20240115", "S-1", "CUS", 1, 50, 0)});
  openFromMenu();
  generateBalanceSheet();
  ASSERT_TRUE(run("freezeperiode"));
  ASSERT_FALSE(harness_.desktop().messages.isEmpty());
  EXPECT_FALSE(languageText(kTextInvoicesWithoutVoucher).isEmpty());
  EXPECT_EQ(harness_.desktop().messages.last(), languageText(kTextInvoicesWithoutVoucher));
  EXPECT_TRUE(freezes().empty());
}

TEST_F(PeriodFreezeFormTest, TheYearEndShowsTheNewYearsPeriodsBeforeTheFormComesBack) {
  AdminSettingsRecord s = currentSettings();
  // With one period a year, freezing 01/01 also closes the book year.
  s.periodCount = 1;
  recomputePeriods(s);
  s.currentPeriod = "01/01";
  useSettings(s);
  openFromMenu();
  generateBalanceSheet();
  ASSERT_TRUE(run("freezeperiode"));
  AdminSettingsForm* settings = settingsForm();
  ASSERT_TRUE(settings->isVisible());
  EXPECT_FALSE(form()->isVisible());
  // The settings form opens on its second tab, where the new year's periods are proposed.
  EXPECT_EQ(settings->findChild<QTabWidget*>()->currentIndex(), 1);
  EXPECT_EQ(settings->statusText(), "Proposal periods date new bookyear");
  settings->close();
  harness_.processEvents();
  EXPECT_TRUE(form()->isVisible());
  EXPECT_EQ(form()->statusText(), " freeze succesful ");
  // Two lines book the period's result and two more book the year's result.
  EXPECT_EQ(systemLines().size(), 4u) << "the period's and the year's result";
}

TEST_F(PeriodFreezeFormTest, UnfreezeOnTheSettingsFormUndoesTheLastFreezeOnly) {
  openFromMenu();
  generateBalanceSheet();
  ASSERT_TRUE(run("freezeperiode"));
  // This snapshot is what the unfreeze must restore.
  const std::string afterFirst = readFile(pathOf("book.vlt"));
  // The top period is now 2024-02/12, so this freeze closes February.
  generateBalanceSheet();
  ASSERT_TRUE(run("freezeperiode"));
  ASSERT_EQ(freezes().size(), 2u);
  form()->close();
  harness_.processEvents();

  harness_.program().mainForm()->showModalHidingCaller(settingsForm());
  harness_.processEvents();
  ASSERT_TRUE(settingsForm()->isVisible());
  // Button4 is the unfreeze button, and it must be enabled after two freezes.
  auto* unfreeze = settingsForm()->findChild<QPushButton*>("Button4");
  ASSERT_TRUE(unfreeze->isEnabled());
  unfreeze->click();
  EXPECT_EQ(settingsForm()->statusKind(), StatusKind::Notice);
  EXPECT_EQ(settingsForm()->statusText(), languageText(kTextUnfreezeDone));
  ASSERT_EQ(freezes().size(), 1u);
  EXPECT_EQ(freezes()[0].periodLabel, "2024-01/12");
  EXPECT_EQ(currentSettings().lastClosedPeriod, "01/12");
  EXPECT_EQ(currentSettings().currentPeriod, "02/12");
  // Only the February freeze is undone, and the journal returns byte for byte to its state after
  // January's.
  EXPECT_EQ(readFile(pathOf("book.vlt")), afterFirst) << "the second result voucher is gone";
  EXPECT_FALSE(recordStore().isSetOpen());
}

}  // namespace
}  // namespace tallymoor::testing
