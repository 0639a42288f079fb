// The ledger card, the journal report and the debtors and creditors reports of small books,
// pinned as whole documents: every band of their templates, a page break with its subtotals,
// group ends and values that hold RTF's own characters.

#include <gtest/gtest.h>

#include "record-store/number_format.h"
#include "record-store/record_store.h"
#include "reports/common_report_tags.h"
#include "reports/golden_files.h"
#include "reports/journal_report.h"
#include "reports/ledger_card_report.h"
#include "reports/open_invoices_report.h"
#include "reports/report_books_fixture.h"

namespace tallymoor {
namespace {

using namespace testing;  // the fixture and the golden files

// Tag values every report in this file shares. The company name holds a non-ASCII byte and braces,
// so the goldens pin how both are written into RTF. The print date is fixed so the output never
// depends on the clock.
TagValues common(const char* caption) {
  return TagValues{{"<Company>", "Caf\xe9 {Noord}"},
                   {"<Journal>", journalCaptionValue(caption)},
                   {"<printdate>", "20241212"}};
}

// The template is read from the golden directory and parsed again on each call, so every test
// starts from an unchanged template.
ReportTemplate goldenTemplate(const std::string& name) {
  return parseReportTemplate(readGoldenFile(kGoldenDir + name));
}

class ListReportsGolden : public ReportBooks {
 protected:
  // The number format is reset to its defaults so the goldens do not depend on whatever format
  // another test left behind. Each chart account gets the caption "Account <number>", so printed
  // captions are predictable.
  ListReportsGolden() {
    numberFormat() = NumberFormat{};
    for (GlAccountRecord& a : accounts_) a.caption = "Account " + a.number;
  }
  // The journal with each line's account caption, as the journalizing form stores it.
  void writeCaptionedJournal(std::vector<JournalLineRecord> lines) {
    // The same "Account <number>" caption the constructor gives the chart, so the line's stored
    // caption and the chart's caption agree.
    for (JournalLineRecord& l : lines) l.accountCaption = "Account " + l.accountNumber;
    writeJournal(lines);
  }
  // February of the twelve months of 2024, with the given freezes in view. value() throws if the
  // label is refused, so a refused label fails the test instead of printing an empty report.
  ListPeriod february(const std::vector<FreezeRecord>& freezes) {
    return listPeriod("2024-02/12", monthsOf2024(), freezes).period.value();
  }
};

// A description that holds a backslash, braces and a field tag: printed as itself.
const char* kAwkwardText = "back\\slash {brace} <debit>";

TEST_F(ListReportsGolden, LedgerCards) {
  // One line sits before February (20240131). The February lines cover a debit, a credit with
  // RTF's own characters, a four-digit amount, a single cent and small round amounts. Two zero "!
  // SYSTEM" lines close the month on 0990 and 0995.
  writeCaptionedJournal({journalLine("20240131", "LAST", "1000", 1, 0, "Bank"),
                         journalLine("20240201", "B1", "1000", 100, 0, "Bank", "Deposit", "CC1"),
                         journalLine("20240203", "B2", "1000", 0, 12.34, "Bank", kAwkwardText),
                         journalLine("20240205", "B3", "1000", 1234.56, 0, "Bank", "Large"),
                         journalLine("20240207", "B4", "1000", 0, 0.01, "Bank", "Cent"),
                         journalLine("20240209", "B5", "1000", 5, 0, "Bank", "Five"),
                         journalLine("20240211", "B6", "1000", 0, 6, "Bank", "Six"),
                         journalLine("20240229", "! SYSTEM", "0990", 0, 0, "Memo", "Result"),
                         journalLine("20240229", "! SYSTEM", "0995", 0, 0, "Memo", "Result")});
  // A January freeze to open February from: 1000 closed at 2000.00 normal and 500.00 opposite, and
  // 8000 at 300.00 normal.
  const FreezeRecord january = freezeRecord(
      "2024-01/12", "20240101", "20240201",
      {freezeEntry("1000", "D", true, 2000, 500), freezeEntry("8000", "C", false, 300, 0)});
  LedgerCardRequest request;
  request.period = february({january});
  // Account 8000 has a frozen total but no February lines, so its card shows only what the freeze
  // carries.
  for (const char* number : {"1000", "0990", "0995", "8000"})
    request.accounts.push_back({number, std::string("Account ") + number});
  request.chart = &accounts_;
  request.categories = &categories_;
  // The journal file set stays open for the whole print, because store_.file(FileCode::JVO) is
  // read inside printLedgerCards.
  FileSet set(store_, "JVO");
  ASSERT_TRUE(set.ok()) << store_.openFailureMessage();
  const PrintedReport printed =
      printLedgerCards(goldenTemplate("ledger-card-report.template.rtf"),
                       common("3. Ledger account card"), request, store_.file(FileCode::JVO));
  EXPECT_EQ(printed.problems, std::vector<std::string>{});
  expectGolden("ledger-card-report.expected.rtf", printed.rtf);
}

TEST_F(ListReportsGolden, JournalReport) {
  // Around the Bank lines sit a line before February, one after it and a Sales entry. The golden
  // then pins which of these the Bank journal report prints.
  writeCaptionedJournal({journalLine("20240131", "LAST", "1000", 1, 0, "Bank"),
                         journalLine("20240201", "B1", "1000", 100, 0, "Bank", "Deposit", "CC1"),
                         journalLine("20240201", "B1", "0900", 0, 100, "Bank", "Deposit"),
                         journalLine("20240203", "S1", "1300", 12.34, 0, "Sales", kAwkwardText),
                         journalLine("20240203", "S1", "8000", 0, 12.34, "Sales", kAwkwardText),
                         journalLine("20240205", "B2", "4000", 1234.56, 0, "Bank", "Large"),
                         journalLine("20240205", "B2", "1000", 0, 1234.56, "Bank", "Large"),
                         journalLine("20240229", "! SYSTEM", "0990", 0, 0, "Bank", "Result"),
                         journalLine("20240229", "! SYSTEM", "0995", 0, 0, "Bank", "Result"),
                         journalLine("20240305", "B3", "1000", 7, 0, "Bank", "After the period")});
  FileSet set(store_, "JVO");
  ASSERT_TRUE(set.ok()) << store_.openFailureMessage();
  const PrintedReport printed =
      printJournalReport(goldenTemplate("journal-report.template.rtf"), common("4. Journal"),
                         february({}), "Bank", store_.file(FileCode::JVO));
  EXPECT_EQ(printed.problems, std::vector<std::string>{});
  expectGolden("journal-report.expected.rtf", printed.rtf);
}

TEST_F(ListReportsGolden, DebtorsAndCreditors) {
  // D-2 is fully paid, D-3's number holds braces, partner 8 has no name and C-1 is on the vendor
  // side. D-4 leaves a single cent open, and D-5 is dated after the print date of 20241212, so its
  // age counts negative.
  writeInvoices({invoice("20241001", "D-1", "CUS", 7, 500, 200),
                 invoice("20241002", "D-2", "CUS", 8, 500, 500),
                 invoice("20241003", "D-3 {x}", "CUS", 9, 1234.56, 0),
                 invoice("20241004", "C-1", "VEN", 7, 80, 30),
                 invoice("20241005", "D-4", "CUS", 7, 10, 9.99),
                 invoice("20241230", "D-5", "CUS", 7, 3, 0)});
  // Partner 7 gets a name that holds RTF's own characters, 9 gets a plain name, and every other
  // number gets none.
  const PartnerNameLookup names = [](std::int32_t number) -> std::optional<std::string> {
    if (number == 7) return std::string(kAwkwardText);
    if (number == 9) return std::string("Fell Ltd");
    return std::nullopt;
  };
  struct Case {
    const char* name;
    OpenInvoiceSide side;
    const char* caption;
    const char* golden;
  };
  const Case cases[] = {
      {"debtors", OpenInvoiceSide::Debtors, "5. Debtors", "debtors-report.expected.rtf"},
      {"creditors", OpenInvoiceSide::Creditors, "6. Creditors", "creditors-report.expected.rtf"},
  };
  // The same invoice file is printed once for each side, each pass against its own golden.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileSet set(store_, "INV");
    ASSERT_TRUE(set.ok()) << store_.openFailureMessage();
    const PrintedReport printed =
        printOpenInvoices(goldenTemplate("open-invoices-report.template.rtf"), common(c.caption),
                          c.side, "20241212", store_.file(FileCode::INV), names);
    EXPECT_EQ(printed.problems, std::vector<std::string>{});
    expectGolden(c.golden, printed.rtf);
  }
}

}  // namespace
}  // namespace tallymoor
