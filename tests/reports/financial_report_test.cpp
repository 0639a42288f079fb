/*
 * Tests printFinancialReport, which fills the sections of a parsed RTF template (header, two
 * subheaders, detail, subtotals, total and footer) from a ReportTable and returns the RTF text, a
 * page count and a list of problems. Each table starts with a row of period labels and a row of
 * headings, and the tests then search the RTF for expected strings and compare where they occur.
 * They cover brace escaping, the switch from balance sheet to income statement after the row
 * marked with kTotalRowMarker, carried and brought subtotals, the subheader repeated on each new
 * page, and a table holding only its headings.
 */
#include "reports/financial_report.h"

#include <gtest/gtest.h>

#include <sstream>

#include "record-store/number_format.h"
#include "records/gl_category_record.h"

namespace tallymoor {
namespace {

// Section names in angle brackets stand on their own lines, and each is followed by the RTF it
// prints; the other angle-bracket tags are replaced by values. Subheader1 marks pages of the
// balance sheet or trial balance, and Subheader2 marks income-statement pages.
const char* kTemplate =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\n"
    "{\\fonttbl{\\f0\\fswiss Arial;}}\n"
    "<Header>\n"
    "\\pard\\fs28 <Company>\\par\n"
    "<Subheader1>\n"
    "\\pard\\b\\fs20 Period <curperd> from <Firstdate> to <Lastdate>, since <Yeardate>\\b0\\par\n"
    "<Subheader2>\n"
    "\\pard\\i\\fs20 Income statement <curperd>\\i0\\par\n"
    "<Detail1>\n"
    "\\pard\\fs20 <glname>\\tab <pybald>\\tab <pybalc>\\tab <cpprod>\\tab <cpproc>\\tab "
    "<cpbald>\\tab <cpbalc>\\par\n"
    "<Subtotal1>\n"
    "\\pard\\fs20 Carried\\tab <cpbtot>\\tab <cpbtot>\\par\n"
    "<Subtotal1nextpage>\n"
    "\\pard\\fs20 Brought\\tab <cpbtot>\\tab <cpbtot>\\par\n"
    "<Total1>\n"
    "\\pard\\b\\fs20 <glname>\\tab <cpbtot>\\tab <cpbtot>\\b0\\par\n"
    "<Footer>\n"
    "\\pard\\qc\\fs16 Page <Pagenumber>\\par\n"
    "\\pard\\par\n"
    "}\n";

// The first test shows how these bounds are used: Firstdate prints 20240101, Lastdate prints
// 20240131 (the day before the third bound), and Yeardate prints 20231231.
const PeriodBounds kJanuary{"20231231", "20240101", "20240201"};

// The text goes to column 0, columns 1 to 4 stay empty, and c5 to c7 fill columns 5 to 7, so a
// marker passed as c7 lands in the last column.
ReportRow row(std::string text, std::string c5 = {}, std::string c6 = {}, std::string c7 = {}) {
  return ReportRow{std::move(text), {}, {}, {}, {}, std::move(c5), std::move(c6), std::move(c7)};
}

class FinancialReportTest : public ::testing::Test {
 protected:
  // numberFormat() is global state, so each test starts with two decimals set here.
  FinancialReportTest() { numberFormat().decimals = 2; }
  PrintedReport print(FinancialReport type, const ReportTable& table) {
    // The company value contains braces, so the tests can see that values are RTF-escaped.
    return printFinancialReport(type, parseReportTemplate(kTemplate), table, kJanuary,
                                TagValues{{"<Company>", "Acme {Ltd}"}});
  }
};

TEST_F(FinancialReportTest, TheBalanceSheetTotalEndsTheFirstGroupAndTheIncomeStatementFollows) {
  // The first row carries the labels; the period subheader is expected to show 2024-01/12 from
  // column 5, not 2024-00/12 from column 3.
  const ReportTable table = {
      ReportRow{std::string(), "20231231", {}, "2024-00/12", {}, "2024-01/12", {}, {}},
      row("Account", "Debit", "Credit"),
      row(kBalanceSheetKind),
      row("1000  Bank", "1.500,00"),
      row("0900  Equity", {}, "1.500,00"),
      row("                       TOTAL", "1.500,00", "1.500,00", kTotalRowMarker),
      row(kProfitAndLossKind),
      row("8000  Sales {export}", {}, "121,00"),
      row("                       TOTAL", "0,00", "121,00"),
  };
  const PrintedReport printed = print(FinancialReport::BalanceSheet, table);
  EXPECT_EQ(printed.problems, std::vector<std::string>{});
  const std::string& rtf = printed.rtf;
  EXPECT_NE(rtf.find("Acme \\{Ltd\\}"), std::string::npos) << "values escaped";
  EXPECT_NE(rtf.find("Period 2024-01/12 from 20240101 to 20240131, since 20231231"),
            std::string::npos);
  EXPECT_NE(rtf.find("8000  Sales \\{export\\}"), std::string::npos);
  // The balance total, the income heading, the sales line and the final total must appear in that
  // order in the text.
  const std::size_t balanceTotal = rtf.find("TOTAL\\tab 1.500,00\\tab 1.500,00");
  const std::size_t income = rtf.find("Income statement 2024-01/12");
  const std::size_t sales = rtf.find("8000  Sales");
  const std::size_t finalTotal = rtf.find("TOTAL\\tab 0,00\\tab 121,00");
  ASSERT_NE(balanceTotal, std::string::npos) << rtf;
  ASSERT_NE(income, std::string::npos);
  ASSERT_NE(finalTotal, std::string::npos);
  EXPECT_LT(balanceTotal, income);
  EXPECT_LT(income, sales);
  EXPECT_LT(sales, finalTotal);
  // One page holds the balance sheet, and the income statement after the marked total begins a
  // second one.
  EXPECT_EQ(printed.pages, 2) << "the income statement starts a page of its own";
  EXPECT_EQ(rtf.find("TOTAL\\tab  1.500"), std::string::npos) << "the total row is no detail row";
  EXPECT_EQ(rtf.find(kProfitAndLossKind), std::string::npos)
      << "Subheader2 heads the income statement; its kind row is no detail row";
}

TEST_F(FinancialReportTest, ATrialBalanceOfManyAccountsCarriesItsSubtotalsOverThePages) {
  ReportTable table = {ReportRow{std::string(), {}, {}, {}, {}, {}, "2024-01/12", {}},
                       row("Account", "Debit", "Credit")};
  // 120 detail rows are more than one page holds, so subtotals are carried and brought across page
  // breaks.
  for (int i = 0; i < 120; ++i) table.push_back(row("Account " + std::to_string(i), "1,00"));
  table.push_back(row("                       TOTAL", "120,00", "120,00"));
  const PrintedReport printed = print(FinancialReport::TrialBalance, table);
  EXPECT_GT(printed.pages, 1);
  EXPECT_NE(printed.rtf.find("Carried\\tab "), std::string::npos);
  EXPECT_NE(printed.rtf.find("Brought\\tab "), std::string::npos);
  EXPECT_NE(printed.rtf.find("Account 119"), std::string::npos);
  EXPECT_NE(printed.rtf.find("TOTAL\\tab 120,00\\tab 120,00"), std::string::npos);
}

// The pages of a printed report, split at the page markers.
std::vector<std::string> pagesOf(const std::string& rtf) {
  // Starting with one empty page lets text before the first marker count as page one; the marker
  // lines themselves are dropped.
  std::vector<std::string> pages(1);
  std::istringstream lines(rtf);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("...new page ") != std::string::npos)
      pages.emplace_back();
    else
      pages.back() += line + "\n";
  }
  return pages;
}

TEST_F(FinancialReportTest, ANewPageRepeatsTheSubheaderOfThePartItContinues) {
  struct Case {
    const char* name;
    FinancialReport type;
    int balanceRows;  // before the balance sheet's total row; the trial balance has none
    int incomeRows;
  };
  const Case cases[] = {
      {"trial balance: every page continues the one list", FinancialReport::TrialBalance, 0, 150},
      {"balance sheet over pages, then the income statement over pages",
       FinancialReport::BalanceSheet, 150, 150},
  };
  const std::string period = "Period 2024-01/12 from";
  const std::string income = "Income statement 2024-01/12";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both label columns hold 2024-01/12, so the period subheader and the income subheader show
    // the same label.
    ReportTable table = {ReportRow{std::string(), {}, {}, {}, {}, "2024-01/12", "2024-01/12", {}},
                         row("Account", "Debit", "Credit")};
    if (c.type == FinancialReport::BalanceSheet) {
      table.push_back(row(kBalanceSheetKind));
      for (int i = 0; i < c.balanceRows; ++i)
        table.push_back(row("Asset " + std::to_string(i), "1,00"));
      table.push_back(row("BALANCE TOTAL", "150,00", "150,00", kTotalRowMarker));
      table.push_back(row(kProfitAndLossKind));
    }
    for (int i = 0; i < c.incomeRows; ++i)
      table.push_back(row("Result " + std::to_string(i), {}, "1,00"));
    table.push_back(row("FINAL TOTAL", "0,00", "150,00"));

    const PrintedReport printed = print(c.type, table);
    const std::vector<std::string> pages = pagesOf(printed.rtf);
    // The markers found in the text must agree with the page count the printer reports.
    ASSERT_EQ(static_cast<int>(pages.size()), printed.pages);
    ASSERT_GE(pages.size(), 4u) << "the case needs several pages in each part";
    bool pastBalanceTotal = false;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      SCOPED_TRACE("page " + std::to_string(p + 1));
      // The flag is read before this page is searched, so the page holding BALANCE TOTAL must
      // still show the period subheader; only the pages after it are income pages.
      const bool incomePage = pastBalanceTotal;
      EXPECT_EQ(pages[p].find(period) != std::string::npos, !incomePage) << pages[p];
      EXPECT_EQ(pages[p].find(income) != std::string::npos, incomePage);
      if (pages[p].find("BALANCE TOTAL") != std::string::npos) pastBalanceTotal = true;
    }
    // A trial balance has no marked total, so every one of its pages must show the period
    // subheader.
    EXPECT_EQ(pastBalanceTotal, c.type == FinancialReport::BalanceSheet);
  }
}

TEST_F(FinancialReportTest, ATableWithOnlyItsHeadingsPrintsAnEmptyReportWithoutFault) {
  // The label row is left entirely empty.
  const ReportTable table = {ReportRow{}, row("Account", "Debit", "Credit")};
  const PrintedReport printed = print(FinancialReport::TrialBalance, table);
  EXPECT_NE(printed.rtf.find("Acme"), std::string::npos);
  // Even with no detail rows, the template is printed through to its closing line.
  EXPECT_EQ(printed.rtf.back(), '\n');
}

}  // namespace
}  // namespace tallymoor
