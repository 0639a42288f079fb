// The report form: choosing a report and its period, generating, the preview, printing page
// by page, saving as RTF and PDF, and what it says when something is missing or wrong.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>

#include "reports/forms/report_form_fixture.h"
#include "reports/report_page_markers.h"
#include "support/faulty_file_system.h"
#include "support/required_programs.h"
#include "support/run_command.h"
#include "support/temp_directory.h"

namespace tallymoor::testing {
namespace {

class ReportFormTest : public ReportFormFixture {
 protected:
  void SetUp() override {
    start();
    // Two balanced entries: entry 1 debits 121.10 against credits of 100.10 and 21.00, and entry 2
    // moves 30.30 from the bank to costs.
    writeJournal({daybookLine("20240110", "1", "1000", 121.10, 0),
                  daybookLine("20240110", "1", "8000", 0, 100.10),
                  daybookLine("20240110", "1", "0900", 0, 21.00),
                  daybookLine("20240120", "2", "4000", 30.30, 0),
                  daybookLine("20240120", "2", "1000", 0, 30.30)});
    // Written under the name the form looks up for the trial balance; tests that want it missing
    // remove this file.
    writeTemplate("trailbalancetemplate.rtf", trialBalanceTemplate());
  }
  bool enabled(const char* action) {
    // An action that is not found counts as disabled, so a renamed action fails the enabled checks
    // rather than crashing.
    auto* a = form()->findChild<QAction*>(action);
    return a && a->isEnabled();
  }
  // The cell of the trial balance's total row.
  std::string totalCell(std::size_t column) {
    const ReportTable& table = form()->reportTable();
    // Takes the first row whose first cell contains "TOTAL"; the sentinel string makes a missing
    // total row show up in the failed comparison.
    for (const ReportRow& row : table)
      if (row[0].find("TOTAL") != std::string::npos) return row[column];
    return "<no total row>";
  }
  void generateTrialBalance() {
    openFromMenu();
    // Index 0 of the report box is the trial balance.
    choose("ComboBox4", 0);
    ASSERT_TRUE(run("genereerrapport"));
    ASSERT_FALSE(form()->reportTable().empty()) << form()->statusText().toStdString();
  }
  // The page count pdfinfo reports.
  static int pdfPages(const std::string& info) {
    const std::size_t at = info.find("Pages:");
    // Skips the six characters of "Pages:" and lets atoi pass over the spaces, so "Pages:   4"
    // gives 4; the -1 for no such line never equals a page count.
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
  }
  // A trial balance long enough for several pages: many accounts, one line each.
  void makeLongChart(int accounts) {
    // Starts from the fixture's seven accounts, so Bank, which pays each expense, stays in the
    // chart.
    std::vector<GlAccountRecord> chart = accounts_;
    std::vector<JournalLineRecord> lines;
    for (int i = 0; i < accounts; ++i) {
      const std::string number = std::to_string(5000 + i);
      chart.push_back(namedAccount(number, "Expense " + number, "Result", "D"));
    }
    for (int i = 0; i < accounts; ++i) {
      // Account 5000 + i gets 0.10 × (i + 1) in entry 100 + i, balanced by a credit on 1000; for
      // 80 accounts the amounts run from 0.10 up to 8.00.
      lines.push_back(daybookLine("20240115", std::to_string(100 + i), std::to_string(5000 + i),
                                  0.10 * (i + 1), 0));
      lines.push_back(daybookLine("20240115", std::to_string(100 + i), "1000", 0, 0.10 * (i + 1)));
    }
    writeRecords(pathOf("ledger.vlt"), chart);
    writeJournal(lines);
  }
};

TEST_F(ReportFormTest, ActivationOffersTheReportsPeriodsAndAccountsWithOnlyCloseAvailable) {
  openFromMenu();
  QComboBox* types = control("ComboBox4");
  ASSERT_EQ(types->count(), 6);
  EXPECT_EQ(types->itemText(0).left(3), "1. ");
  EXPECT_EQ(types->itemText(5).left(3), "6. ");
  EXPECT_EQ(types->currentIndex(), 0);
  EXPECT_EQ(control("ComboBox1")->currentText(), "2024-01/12");
  QComboBox* accounts = control("ComboBox3");
  // Eight items: "*.*" and the seven accounts of the fixture's chart.
  ASSERT_EQ(accounts->count(), 8);
  EXPECT_EQ(accounts->itemText(0), "*.*");
  EXPECT_EQ(accounts->itemText(1), "1000 | Bank");
  // The first report needs no account, so its box is hidden.
  EXPECT_FALSE(accounts->isVisible());
  // Before anything is generated, every action but Close is off.
  for (const char* action : {"Afdrukvoorbeeld", "Afdrukken", "saveas", "saveaspdf", "selectall",
                             "copytoclipboard", "freezeperiode"}) {
    SCOPED_TRACE(action);
    EXPECT_FALSE(enabled(action));
  }
  EXPECT_TRUE(enabled("Sluiten"));
}

TEST_F(ReportFormTest, EachReportShowsTheBoxesItNeedsAndAStrayTextSelectsTheFirstItem) {
  writeJournal(
      {daybookLine("20240110", "1", "1000", 10, 0), daybookLine("20240110", "1", "8000", 0, 10)});
  openFromMenu();
  // The cases skip index 1, the balance sheet, which has a test of its own.
  struct Case {
    int index;
    bool period, account, journal;
  } cases[] = {{0, true, false, false},
               {2, true, true, false},
               {3, true, false, true},
               {4, false, false, false},
               {5, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index + 1);
    choose("ComboBox4", c.index);
    EXPECT_EQ(control("ComboBox1")->isVisible(), c.period);
    EXPECT_EQ(control("ComboBox3")->isVisible(), c.account);
    EXPECT_EQ(control("ComboBox2")->isVisible(), c.journal);
  }
  choose("ComboBox4", 3);
  QComboBox* journals = control("ComboBox2");
  ASSERT_GE(journals->count(), 2);
  EXPECT_EQ(journals->itemText(0), "*.*");
  EXPECT_EQ(journals->itemText(1), "Daybook");

  QComboBox* accounts = control("ComboBox3");
  choose("ComboBox4", 2);
  // Item 2 is chosen first so the reset to "*.*" shows as a change; editingFinished is emitted by
  // hand in place of a focus change.
  accounts->setCurrentIndex(2);
  accounts->setEditText("no such account");
  emit accounts->lineEdit()->editingFinished();
  EXPECT_EQ(accounts->currentText(), "*.*");
}

TEST_F(ReportFormTest, TheTrialBalanceIsComputedIntoTheTableAndBalances) {
  generateTrialBalance();
  // Columns 1 and 2 of the total row must match, which is the check that the books balance.
  EXPECT_EQ(totalCell(1), totalCell(2));
  EXPECT_EQ(totalCell(1), "221,20");
  EXPECT_TRUE(control<QTableWidget>("StringGrid1")->isVisible());
  EXPECT_FALSE(form()->view()->isVisible());
  EXPECT_TRUE(enabled("Afdrukvoorbeeld"));
  // Print stays off until a preview exists.
  EXPECT_FALSE(enabled("Afdrukken"));
  EXPECT_FALSE(enabled("freezeperiode")) << "the trial balance never offers the freeze";
  // Generating reads the record files and closes them again.
  EXPECT_FALSE(recordStore().isSetOpen());
}

TEST_F(ReportFormTest, TheBalanceSheetOffersTheFreezeOnlyForBalancedBooksWithAProfitAccount) {
  struct Case {
    const char* name;
    std::string profitAccount;
    bool freeze;
  } cases[] = {{"a profit account", "0990", true}, {"none in the settings", "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the in-memory settings change; the form is opened after each change.
    currentSettings().profitAccountNumber = c.profitAccount;
    openFromMenu();
    choose("ComboBox4", 1);
    ASSERT_TRUE(run("genereerrapport"));
    ASSERT_FALSE(form()->reportTable().empty()) << form()->statusText().toStdString();
    EXPECT_EQ(form()->freezeAvailable(), c.freeze);
    EXPECT_TRUE(enabled("Afdrukvoorbeeld"));
    // The form is closed and its events are run, so the next openFromMenu starts it afresh.
    form()->close();
    harness_.processEvents();
  }
}

TEST_F(ReportFormTest, ThePreviewPrintsTheTableThroughTheTemplateWithEscapedValues) {
  generateTrialBalance();
  ASSERT_TRUE(run("Afdrukvoorbeeld"));
  EXPECT_TRUE(form()->view()->isVisible());
  const QString text = shownText();
  // The braces and backslash of the company name come back as text, so the report escaped them for
  // RTF.
  EXPECT_TRUE(text.contains("ACME {Trading} \\ Co - Trial balance")) << text.toStdString();
  EXPECT_TRUE(text.contains("Total 221,20")) << text.toStdString();
  // An empty status means the template gave no warning.
  EXPECT_EQ(form()->statusText(), "");
  for (const char* action : {"Afdrukken", "saveas", "saveaspdf", "selectall", "copytoclipboard"}) {
    SCOPED_TRACE(action);
    EXPECT_TRUE(enabled(action));
  }
}

TEST_F(ReportFormTest, AMissingTemplateIsSaidWithItsNameAndNothingIsShown) {
  // No copy exists in the administration directory either, so no template is left at all.
  std::filesystem::remove(harness_.path("trailbalancetemplate.rtf"));
  generateTrialBalance();
  ASSERT_TRUE(run("Afdrukvoorbeeld"));
  ASSERT_FALSE(harness_.desktop().messages.isEmpty());
  EXPECT_TRUE(harness_.desktop().messages.last().startsWith(
      "No report template available.(trailbalancetemplate.rtf)"))
      << harness_.desktop().messages.last().toStdString();
  // Nothing is previewed, so saving stays off and the record files are closed again.
  EXPECT_EQ(shownText(), "");
  EXPECT_FALSE(enabled("saveas"));
  EXPECT_FALSE(recordStore().isSetOpen());
}

TEST_F(ReportFormTest, TheAdministrationsOwnTemplateComesBeforeTheStartDirectorysOne) {
  // A template in the administration directory, told apart by the word "Own" before each account
  // name.
  writeFile(pathOf("trailbalancetemplate.rtf"),
            reportTemplateText("Own <glname>",
                               "<cpttot> <cpttot> <cpptot> <cpptot> <cpbtot> "
                               "<cpbtot>"));
  generateTrialBalance();
  ASSERT_TRUE(run("Afdrukvoorbeeld"));
  // The detail shows "Own", so this template was used and the start directory's one was not.
  EXPECT_TRUE(shownText().contains("Own 1000  Bank")) << shownText().toStdString();
}

TEST_F(ReportFormTest, ATemplateWithFaultsShowsWhatItCanAndSaysWhatIsWrong) {
  // An unknown tag, no closing brace and only two of the bands.
  writeTemplate("trailbalancetemplate.rtf",
                "{\\rtf1\\ansi\n<Header>\n\\pard <Company> <nosuchtag>\\par\n<Detail1>\n"
                "\\pard <glname>\\par\n");
  generateTrialBalance();
  ASSERT_TRUE(run("Afdrukvoorbeeld"));
  EXPECT_TRUE(shownText().contains("1000  Bank")) << shownText().toStdString();
  EXPECT_EQ(form()->statusKind(), StatusKind::Warning);
  EXPECT_TRUE(form()->statusText().contains("trailbalancetemplate.rtf"));
  EXPECT_TRUE(form()->statusText().contains("<nosuchtag>")) << form()->statusText().toStdString();
}

TEST_F(ReportFormTest, PrintBeforeAnyGenerateSaysSoAndOpensNoDialog) {
  openFromMenu();
  // Button2 prints; with nothing generated it only warns.
  control<QPushButton>("Button2")->click();
  EXPECT_EQ(form()->statusKind(), StatusKind::Warning);
  EXPECT_TRUE(harness_.desktop().unanswered.isEmpty()) << "no print dialog";
}

TEST_F(ReportFormTest, AnEmptyChoiceIsRefused) {
  openFromMenu();
  // Both the text and the index are cleared, so the period box holds no choice at all.
  control("ComboBox1")->setEditText("");
  control("ComboBox1")->setCurrentIndex(-1);
  ASSERT_TRUE(run("genereerrapport"));
  ASSERT_FALSE(harness_.desktop().messages.isEmpty());
  EXPECT_EQ(harness_.desktop().messages.last(), "Combobox is emty");
}

TEST_F(ReportFormTest, MoreAccountsThanAFreezeHoldsAreRefusedWithAClearMessage) {
  std::vector<GlAccountRecord> chart = accounts_;
  // With the fixture's seven, that makes 157 accounts. A freeze finds accounts only among its
  // first 150 entries, as the freeze file tests show, and the message names that 150.
  for (int i = 0; i < 150; ++i)
    chart.push_back(namedAccount(std::to_string(6000 + i), "Cost", "Result", "D"));
  writeRecords(pathOf("ledger.vlt"), chart);
  openFromMenu();
  ASSERT_TRUE(run("genereerrapport"));
  EXPECT_EQ(form()->statusKind(), StatusKind::Error);
  EXPECT_TRUE(form()->statusText().contains("150")) << form()->statusText().toStdString();
  // Nothing is generated, so the preview stays off.
  EXPECT_TRUE(form()->reportTable().empty());
  EXPECT_FALSE(enabled("Afdrukvoorbeeld"));
}

TEST_F(ReportFormTest, PrintingPrintsEveryPageOfTheReportOnASheetOfItsOwn) {
  // pdfinfo is needed below to count the pages.
  TALLYMOOR_REQUIRE_PROGRAMS({"pdfinfo", "poppler-utils"});
  // 80 extra accounts give 87 rows, enough for the three or more pages asserted below.
  makeLongChart(80);
  generateTrialBalance();
  TempDirectory out;
  // When accepted, the desktop's print dialog prints into this file.
  harness_.desktop().printFile = QString::fromStdString(out / "print.pdf");
  harness_.desktop().acceptPrintNext(true);
  // The Print button prints straight after Generate: the preview is made on the way.
  control<QPushButton>("Button2")->click();
  ASSERT_GE(form()->reportPages(), 3);
  ASSERT_TRUE(std::filesystem::exists(out / "print.pdf"));
  auto [status, info] = runCommand("pdfinfo '" + (out / "print.pdf") + "'");
  ASSERT_EQ(status, 0) << info;
  EXPECT_EQ(pdfPages(info), form()->reportPages()) << info;
  // pdfinfo gives width by height, so 842 x 595 is a sheet wider than it is high.
  EXPECT_NE(info.find("842 x 595 pts"), std::string::npos) << "A4 landscape: " << info;
}

TEST_F(ReportFormTest, ACancelledPrintDialogPrintsNothing) {
  generateTrialBalance();
  TempDirectory out;
  harness_.desktop().printFile = QString::fromStdString(out / "print.pdf");
  harness_.desktop().acceptPrintNext(false);
  control<QPushButton>("Button2")->click();
  EXPECT_FALSE(std::filesystem::exists(out / "print.pdf"));
}

TEST_F(ReportFormTest, ThePdfHasThePagesOfThePrintAndTheTotalsAsText) {
  TALLYMOOR_REQUIRE_PROGRAMS({"pdfinfo", "poppler-utils"}, {"pdftotext", "poppler-utils"});
  makeLongChart(80);
  generateTrialBalance();
  ASSERT_TRUE(run("Afdrukvoorbeeld"));
  TempDirectory out;
  const std::string pdf = out / "report.pdf";
  // Chosen without an extension; the save adds .pdf, as the existence check on report.pdf shows.
  harness_.desktop().chooseFileNext(QString::fromStdString(out / "report"));
  ASSERT_TRUE(run("saveaspdf"));
  ASSERT_TRUE(std::filesystem::exists(pdf)) << form()->statusText().toStdString();
  auto [status, info] = runCommand("pdfinfo '" + pdf + "'");
  ASSERT_EQ(status, 0) << info;
  EXPECT_EQ(pdfPages(info), form()->reportPages()) << info;
  auto [textStatus, text] = runCommand("pdftotext -layout '" + pdf + "' -");
  ASSERT_EQ(textStatus, 0) << text;
  EXPECT_NE(text.find("Total " + totalCell(1)), std::string::npos) << text;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.path()),
                          std::filesystem::directory_iterator{}),
            1)
      << "no temporary file is left";
}

TEST_F(ReportFormTest, SavingWritesPageBreaksForTheMarkersAndThePaperLine) {
  makeLongChart(80);
  generateTrialBalance();
  ASSERT_TRUE(run("Afdrukvoorbeeld"));
  const int pages = form()->reportPages();
  ASSERT_GE(pages, 3);
  TempDirectory out;
  harness_.desktop().chooseFileNext(QString::fromStdString(out / "report.rtf"));
  ASSERT_TRUE(run("saveas"));
  const std::string saved = readFile(out / "report.rtf");
  // Each break is a \page on a line of its own between CRLFs. n pages need n - 1 of them, and no
  // page marker text may survive.
  std::size_t breaks = 0;
  for (std::size_t at = saved.find("\r\n\\page\r\n"); at != std::string::npos;
       at = saved.find("\r\n\\page\r\n", at + 1))
    ++breaks;
  EXPECT_EQ(breaks, static_cast<std::size_t>(pages - 1));
  EXPECT_EQ(saved.find("new page"), std::string::npos);
  std::vector<std::string> lines;
  // Splits on CRLF; any text after the last CRLF is not kept as a line.
  for (std::size_t from = 0, to; (to = saved.find("\r\n", from)) != std::string::npos;
       from = to + 2)
    lines.push_back(saved.substr(from, to - from));
  ASSERT_GE(lines.size(), 3u);
  // The third line keeps the template's paper size and gains margins and the landscape flag.
  EXPECT_EQ(lines[2],
            "\\paperw11906\\paperh16838\\margl800\\margr100\\margt500\\margb100  "
            "\\lndscpsxn");
}

TEST_F(ReportFormTest, SavingOverAFileAsksFirstAndNoLeavesItAsItWas) {
  generateTrialBalance();
  ASSERT_TRUE(run("Afdrukvoorbeeld"));
  TempDirectory out;
  const std::string path = out / "report.rtf";
  writeFile(path, "an older report");
  harness_.desktop().chooseFileNext(QString::fromStdString(path));
  // The overwrite question is answered No, so the save stops and the old text stays.
  harness_.desktop().answerNext(Answer::No);
  ASSERT_TRUE(run("saveas"));
  EXPECT_EQ(harness_.desktop().messages.last(), "File already exists, overwrite ?");
  EXPECT_EQ(readFile(path), "an older report");
  harness_.desktop().chooseFileNext(QString::fromStdString(path));
  harness_.desktop().answerNext(Answer::Yes);
  ASSERT_TRUE(run("saveas"));
  // rfind at position 0 tests that the file now begins with the RTF header.
  EXPECT_EQ(readFile(path).rfind("{\\rtf1", 0), 0u);
}

TEST_F(ReportFormTest, ASaveThatFailsLeavesTheOldFileAndSaysWhy) {
  generateTrialBalance();
  ASSERT_TRUE(run("Afdrukvoorbeeld"));
  TempDirectory out;
  const std::string path = out / "report.rtf";
  writeFile(path, "an older report");
  harness_.desktop().chooseFileNext(QString::fromStdString(path));
  // The overwrite is agreed to, so the failure comes from the write itself.
  harness_.desktop().answerNext(Answer::Yes);
  {
    // The disk is full at the save's first write.
    FaultyFileSystem full(2, Fault::NoSpace);
    // The faulty file system is in force only inside this block, so the checks after it read the
    // disk directly.
    InstalledFileSystem installed(full);
    ASSERT_TRUE(run("saveas"));
    // struck() confirms the fault was hit, so the test cannot pass by saving without meeting it.
    EXPECT_TRUE(full.struck());
  }
  EXPECT_EQ(readFile(path), "an older report");
  EXPECT_EQ(form()->statusKind(), StatusKind::Error);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.path()),
                          std::filesystem::directory_iterator{}),
            1)
      << "no half-written file is left beside it";
}

TEST_F(ReportFormTest, TheAdministrationCheckSaysSoundOrListsEachFaultAndWritesNothing) {
  openFromMenu();
  // A journal of two balanced entries checks as sound.
  ASSERT_TRUE(run("checkadministration"));
  EXPECT_EQ(form()->statusKind(), StatusKind::Notice) << form()->statusText().toStdString();

  // A voucher one cent out of balance.
  writeJournal({daybookLine("20240110", "1", "1000", 10.01, 0),
                daybookLine("20240110", "1", "8000", 0, 10.00)});
  // Kept to show that the check changes nothing on disk.
  const std::string before = readFile(pathOf("book.vlt"));
  ASSERT_TRUE(run("checkadministration"));
  EXPECT_EQ(form()->statusKind(), StatusKind::Error);
  EXPECT_TRUE(form()->statusText().contains("1")) << form()->statusText().toStdString();
  // The preview lists the faulty entry by its date.
  EXPECT_TRUE(shownText().contains("20240110")) << shownText().toStdString();
  EXPECT_EQ(readFile(pathOf("book.vlt")), before);
  EXPECT_FALSE(recordStore().isSetOpen());
}

TEST_F(ReportFormTest, CopyPutsTheSelectionOnTheClipboard) {
  generateTrialBalance();
  ASSERT_TRUE(run("Afdrukvoorbeeld"));
  ASSERT_TRUE(run("selectall"));
  ASSERT_TRUE(run("copytoclipboard"));
  EXPECT_TRUE(harness_.desktop().clipboardText().contains("Total 221,20"));
}

}  // namespace
}  // namespace tallymoor::testing
