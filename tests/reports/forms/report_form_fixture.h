/*
 * Sets up a headless program around the report form. start() brings up the ProgramHarness, fills
 * the session and number format, creates the ACME administration directory, and writes the chart
 * (ledgerct.vlt, ledger.vlt) and the settings (adminset.vlt) into it. Tests then add a journal
 * with writeJournal and templates with writeTemplate, open the form with openFromMenu, and drive
 * it through controls and actions looked up by object name. start() has to run first, since it
 * creates the directory that pathOf builds on and points the record store at it.
 */
#pragma once
// The report form started headless in a test administration: a chart with its categories,
// the book year 2024 in twelve months, a journal and report templates written by the test.

#include <gtest/gtest.h>

#include <QComboBox>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "administrations/admin_settings.h"
#include "administrations/fiscal_periods.h"
#include "platform/rich_text_view.h"
#include "record-store/clock.h"
#include "record-store/number_format.h"
#include "record-store/record_store.h"
#include "records/gl_account_record.h"
#include "records/gl_category_record.h"
#include "records/journal_line_record.h"
#include "reports/forms/report_form.h"
#include "reports/report_books_fixture.h"
#include "startup/forms/caption_routine.h"
#include "startup/session.h"
#include "support/program_harness.h"
#include "support/record_file_contents.h"
#include "support/test_language.h"

namespace tallymoor::testing {

// A line of the daybook.
inline JournalLineRecord daybookLine(const std::string& date, const std::string& entry,
                                     const std::string& accountNumber, double debit, double credit,
                                     const std::string& text = "Line") {
  // Fixes the journal name to "Daybook", which the form then lists after "*.*" in its journal box.
  return journalLine(date, entry, accountNumber, debit, credit, "Daybook", text);
}

// A template for any report: the given detail, subtotal and total lines in bands of their
// own, a header with the company and the report's name, a footer with the page number.
inline std::string reportTemplateText(const std::string& detail, const std::string& totals,
                                      const std::string& subheader = "Period <curperd>") {
  // Each band tag stands on a line of its own before its RTF. The subheader goes in twice, bold
  // under Subheader1 and italic under Subheader2, and the totals go into three bands: carried
  // forward, brought forward and the final total.
  return "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl{\\f0\\fswiss Arial;}}\n"
         "\\paperw11906\\paperh16838\n<Header>\n\\pard\\fs28 <Company> - <Journal>\\par\n"
         "<Subheader1>\n\\pard\\b\\fs20 " +
         subheader +
         "\\b0\\par\n<Subheader2>\n"
         "\\pard\\i\\fs20 " +
         subheader + "\\i0\\par\n<Detail1>\n\\pard\\fs20 " + detail +
         "\\par\n<Subtotal1>\n\\pard\\fs20 Carried forward " + totals +
         "\\par\n<Subtotal1nextpage>\n\\pard\\fs20 Brought forward " + totals +
         "\\par\n<Total1>\n\\pard\\b\\fs20 Total " + totals +
         "\\b0\\par\n<Footer>\n\\pard\\qc\\fs16 Page <Pagenumber>\\par\n}\n";
}

inline std::string trialBalanceTemplate() {
  // The detail line holds the account name and six amount tags; the totals line repeats each of
  // three total tags twice so its six fields line up under those six amounts.
  return reportTemplateText(
      "<glname>\\tab <cptbald>\\tab <cptbalc>\\tab <cpprod>\\tab <cpproc>\\tab <cpbald>\\tab "
      "<cpbalc>",
      "<cpttot>\\tab <cpttot>\\tab <cpptot>\\tab <cpptot>\\tab <cpbtot>\\tab <cpbtot>");
}

class ReportFormFixture : public ::testing::Test {
 protected:
  // clock_ is declared before clockOverride_ and harness_ after both, so the fixed clock exists
  // when the override is made, and the override is in force while the harness is built and until
  // it is destroyed.
  ReportFormFixture() : clockOverride_(clock_) {}

  void start() {
    harness_.start();
    ASSERT_TRUE(harness_.program().started());
    session().systemParameters.lastLogin = "CLERK";
    session().language = languageOf({});
    session().administrationCode = "ACME";
    runCaptionRoutine(harness_.program().forms());
    // A decimal comma with two places, so amounts in the tests read like "221,20".
    numberFormat().decimalSeparator = ',';
    numberFormat().decimals = 2;
    std::filesystem::create_directories(directory());
    recordStore().administrationDirectory = directory();
    writeRecords(pathOf("ledgerct.vlt"), categories_);
    writeRecords(pathOf("ledger.vlt"), accounts_);
    AdminSettingsRecord s = defaultSettings();
    // Braces and a backslash are RTF's own characters; the preview test expects this name back
    // verbatim, so the report has to escape it.
    s.companyName = "ACME {Trading} \\ Co";
    s.startDate = "20240101";
    s.endDate = "20241231";
    s.fiscalYear = "2024";
    s.currentYear = "2024";
    s.periodCount = 12;
    s.profitAccountNumber = "0990";
    // Periods are recomputed from the dates and the count before the current period is set; the
    // form's period box then offers "2024-01/12".
    recomputePeriods(s);
    s.currentPeriod = "01/12";
    useSettings(s);
  }
  // The settings of the administration, in memory and in its settings file.
  void useSettings(const AdminSettingsRecord& settings) {
    // Tests that only assign currentSettings() change the copy in memory and leave adminset.vlt as
    // start() wrote it.
    currentSettings() = settings;
    writeRecords(pathOf("adminset.vlt"), std::vector<AdminSettingsRecord>{settings});
  }
  // As the main menu does it: "GLA;FRZ" opened and handed over, the form shown.
  void openFromMenu() {
    ASSERT_TRUE(harness_.showFromMenu("TRapport1"));
    ASSERT_TRUE(form()->isVisible());
    EXPECT_FALSE(recordStore().isSetOpen()) << "the handed-over set is closed by the form";
  }
  ReportForm* form() { return static_cast<ReportForm*>(harness_.form("TRapport1")); }
  template <typename Control = QComboBox>
  Control* control(const QString& name) {
    return harness_.control<Control>("TRapport1", name);
  }
  bool run(const char* action) { return harness_.run("TRapport1", action); }
  // setCurrentIndex emits the box's change signals, as a user's choice would, but only when the
  // index actually changes.
  void choose(const QString& box, int index) { control(box)->setCurrentIndex(index); }

  // Ends in a slash, so pathOf only appends the file name.
  std::string directory() { return recordStore().baseDataDirectory + "ACME/"; }
  std::string pathOf(const std::string& name) { return directory() + name; }
  void writeJournal(const std::vector<JournalLineRecord>& lines) {
    writeRecords(pathOf("book.vlt"), lines);
  }
  // A template in the start directory, where the run command installs them.
  void writeTemplate(const std::string& name, const std::string& text) {
    writeFile(harness_.path(name), text);
  }
  QString shownText() { return form()->view()->toPlainText(); }

  std::vector<GlCategoryRecord> categories_ = {category("Assets", true), category("Equity", true),
                                               category("Result", false)};
  // Seven accounts. The account box lists them after "*.*", eight items in all, and 0990 is the
  // profit account that start() names in the settings.
  std::vector<GlAccountRecord> accounts_ = {namedAccount("1000", "Bank", "Assets", "D"),
                                            namedAccount("1300", "Debtors", "Assets", "D"),
                                            namedAccount("0900", "Capital", "Equity", "C"),
                                            namedAccount("0990", "Profit", "Equity", "P"),
                                            namedAccount("0995", "Transfer", "Result", "T"),
                                            namedAccount("8000", "Sales", "Result", "C"),
                                            namedAccount("4000", "Costs", "Result", "D")};
  FixedClock clock_{"05-06-2024 10:11:12"};
  ProgramClockOverride clockOverride_;
  ProgramHarness harness_;
};

}  // namespace tallymoor::testing
