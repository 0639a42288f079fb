/*
 * Drives ReportWriter through small templates and checks what it prints: whole reports against
 * golden RTF files, and by hand the page arithmetic, the page markers, the footers and the
 * problems it reports. A writer is built from a parsed template, a page budget in the units of the
 * band heights, and the values of the common tags. A report is then a start call, any number of
 * printRow and endGroup calls, and finish, which returns the RTF text. Each printRow and endGroup
 * passes PageValues: the subtotal or total values, and the subheader band and values put on top of
 * a page the writer starts. lines(), pageCount() and usedHeight() show the writer's state between
 * calls.
 */
#include "reports/report_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "reports/common_report_tags.h"
#include "reports/golden_files.h"

namespace tallymoor {
namespace {

using testing::expectGolden;
using testing::kGoldenDir;

// Golden files and templates are both read through the shared test helper.
std::string readFile(const std::string& path) { return testing::readGoldenFile(path); }

// The company name holds a Latin-1 é byte and braces, so the goldens pin how such a value is
// written.
TagValues common() {
  return TagValues{{"<Company>", "Caf\xe9 {Noord}"},
                   {"<Journal>", journalCaptionValue("1. Trial balance")},
                   {"<printdate>", "20261212"}};
}

// <entry> joins the date and the description, so one row fills every list tag.
TagValues row(const std::string& date, const std::string& desc, const std::string& debit,
              const std::string& credit) {
  return TagValues{{"<gld>", date},
                   {"<entry>", date + " / " + desc},
                   {"<desc>", desc},
                   {"<debit>", debit},
                   {"<credit>", credit}};
}

// Subheader1 is the default subheader for a page the writer starts; the ledger card passes the
// account's values with it.
PageValues totals(const std::string& debit, const std::string& credit,
                  Band subheader = Band::Subheader1, TagValues subheaderValues = {}) {
  return PageValues{TagValues{{"<debit>", debit}, {"<credit>", credit}}, subheader,
                    std::move(subheaderValues)};
}

// Counts lines, not matches: a line holding the part twice counts once.
int countOf(const std::vector<std::string>& lines, const std::string& part) {
  int n = 0;
  for (const std::string& line : lines) n += line.find(part) != std::string::npos ? 1 : 0;
  return n;
}

// budget is the page height in the units of the band heights. Each driver returns finish's text,
// which is compared with the case's golden file.
TEST(ReportWriter, WritesTheGoldenReports) {
  struct Case {
    const char* name;
    const char* templateFile;
    int budget;
    std::function<std::string(ReportWriter&)> drive;
    const char* golden;
  };
  const Case cases[] = {
      {"one page: rows, total, page fill and footer", "list.template.rtf", 260,
       [](ReportWriter& w) {
         w.start(Band::Subheader1, {{"<curperd>", "2026-01/12"}, {"<glname>", "Cash & bank"}});
         w.printRow(row("20260105", "Rent {January}", "1.000,00", ""), totals("1.000,00", "0,00"));
         // A value that looks like a tag; the golden pins what is printed for it.
         w.printRow(row("20260106", "Sale <debit>", "", "250,00"), totals("1.000,00", "250,00"));
         w.printRow(row("20260107", "Caf\xe9", "12,50", ""), totals("1.012,50", "250,00"));
         return w.finish(totals("1.012,50", "250,00"));
       },
       "list-one-page.expected.rtf"},
      {"page breaks carry the subtotals over and repeat header and subheader", "list.template.rtf",
       200,
       [](ReportWriter& w) {
         w.start(Band::Subheader1, {{"<curperd>", "2026-01/12"}, {"<glname>", "All"}});
         int sum = 0;
         for (int k = 1; k <= 7; ++k) {
           sum += k;
           // Each row passes Subheader2, so pages after the first open with the second subheader,
           // and the running sums are carried over.
           w.printRow(row("2026010" + std::to_string(k), "Row " + std::to_string(k),
                          std::to_string(k) + ",00", ""),
                      totals(std::to_string(sum) + ",00", "0,00", Band::Subheader2));
         }
         return w.finish(totals(std::to_string(sum) + ",00", "0,00"));
       },
       "list-page-breaks.expected.rtf"},
      {"a group that ends without a row still gets its total, footer and new page",
       "ledger-card.template.rtf", 300,
       [](ReportWriter& w) {
         const TagValues cash{{"<gln>", "1000"}, {"<glname>", "Cash"}};
         const TagValues sales{{"<gln>", "8000"}, {"<glname>", "Sales"}};
         // addMissing adds the account's tags to the totals, so the total band can also show the
         // account.
         auto cardTotals = [](const TagValues& account, const std::string& sum) {
           PageValues page = totals(sum, sum, Band::Subheader1, account);
           page.totals.addMissing(account);
           return page;
         };
         w.start(Band::Subheader1, cash);
         // FromBS and ToBS print the opening and closing lines through their own bands instead of
         // the detail band.
         w.printRow(row("20260101", "Cash", "100,00", ""), cardTotals(cash, "100,00"),
                    Band::FromBS);
         w.printRow(row("20260110", "Sale", "50,00", ""), cardTotals(cash, "150,00"));
         w.printRow(row("20260131", "Cash", "", "150,00"), cardTotals(cash, "150,00"), Band::ToBS);
         // The fetch after the closing line has no row: the group end alone.
         w.endGroup(cardTotals(cash, "150,00"), PageValues{{}, Band::Subheader1, sales});
         w.printRow(row("20260101", "Sales", "0,00", ""), cardTotals(sales, "0,00"), Band::FromPL);
         w.printRow(row("20260131", "Sales", "", "0,00"), cardTotals(sales, "0,00"), Band::ToPL);
         return w.finish(cardTotals(sales, "0,00"));
       },
       "ledger-card-group-end.expected.rtf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportWriter writer(parseReportTemplate(readFile(kGoldenDir + c.templateFile)), c.budget,
                        common());
    const std::string text = c.drive(writer);
    expectGolden(c.golden, text);
    EXPECT_TRUE(writer.problems().empty()) << writer.problems().front();
  }
}

// Bands of known heights: Header 60, Subheader1 40, Detail1 20, Subtotal1 20, Footer 40.
std::string pagedTemplate() {
  return "{\\rtf1\n<Header>\n\\fs60 H\\par\n<Subheader1>\n\\fs40 S\\par\n<Detail1>\n"
         "\\fs20 D <n>\\par\n<Subtotal1>\n\\fs20 sub\\par\n<Subtotal1nextpage>\n"
         "<Total1>\n\\fs20 T\\par\n<Footer>\n\\fs20 page <Pagenumber>\\par\n\\fs20 x\\par\n}\n";
}

// Header 60 plus subheader 40 plus 40 rows of 20 make the 900 used after 40 rows, and no page has
// been closed yet.
TEST(ReportWriter, TheFirstTrialBalancePageCarries41Rows) {
  const ReportTemplate t = parseReportTemplate(pagedTemplate());
  ASSERT_EQ(t.height(Band::Header), 60);
  ASSERT_EQ(t.height(Band::Footer), 40);
  ReportWriter writer(t, reportPageBudget(1), {});
  writer.start(Band::Subheader1, {});
  for (int k = 1; k <= 40; ++k) writer.printRow({{"<n>", std::to_string(k)}}, {});
  EXPECT_EQ(writer.pageCount(), 0);
  EXPECT_EQ(writer.usedHeight(), 900);
  // The 41st row still lands on page 1. The page then closes, and its footer, the marker and the
  // next page's header and subheader follow, so the last line is that subheader.
  writer.printRow({{"<n>", "41"}}, {});
  EXPECT_EQ(writer.pageCount(), 1);
  const std::vector<std::string>& lines = writer.lines();
  EXPECT_EQ(lines.back(), "\\fs40 S\\par");  // the new page's subheader
  EXPECT_EQ(countOf(lines, "D "), 41);
  // The footer's page tag is filled with 1.
  EXPECT_EQ(countOf(lines, "page 1\\par"), 1);
}

TEST(ReportWriter, MarksPagesOneTwoThreeWithNoMarkerBeforeTheFirst) {
  // 200 rows of 20 spread over four pages of the journal's budget, and marker n follows page n.
  ReportWriter writer(parseReportTemplate(pagedTemplate()), reportPageBudget(4), {});
  writer.start(Band::Subheader1, {});
  for (int k = 0; k < 200; ++k) writer.printRow({{"<n>", "r"}}, {});
  writer.finish({});
  std::vector<int> markers;
  const std::string marker = "\\fs18\\qc .   .  . . . ...new page ";
  std::size_t firstMarker = 0;
  for (std::size_t i = 0; i < writer.lines().size(); ++i) {
    const std::string& line = writer.lines()[i];
    // rfind at position 0 is a prefix test; any other line is skipped.
    if (line.rfind(marker, 0) != 0) continue;
    if (markers.empty()) firstMarker = i;
    // stoi reads the page number and stops at the space after it.
    markers.push_back(std::stoi(line.substr(marker.size())));
    EXPECT_EQ(line, marker + std::to_string(markers.back()) + " ... . . .  .   .\\par");
  }
  ASSERT_EQ(markers.size(), 3u);
  EXPECT_EQ(markers, (std::vector<int>{1, 2, 3}));
  // Rows come before the first marker, so page 1 holds rows and no marker stands ahead of it.
  EXPECT_GT(countOf({writer.lines().begin(), writer.lines().begin() + firstMarker}, "D r"), 0);
  EXPECT_EQ(writer.pageCount(), 4);
  EXPECT_EQ(writer.lines().back(), "}");
  // The footer's last line never reaches the output.
  EXPECT_EQ(countOf(writer.lines(), "\\fs20 x\\par"), 0);
}

// Every band is 10 high except the total, which is 50, on a page of 100.
TEST(ReportWriter, AGroupTotalThatDoesNotFitGoesToANewPageFirst) {
  auto line = [](const std::string& text) { return "\\fs10 " + text + "\\par"; };
  const std::string text = "{\\rtf1\n<Header>\n" + line("H") + "\n<Subheader1>\n" + line("S") +
                           "\n<Subheader2>\n" + line("S2") + "\n<Detail1>\n" + line("D") +
                           "\n<Subtotal1>\n" + line("sub") + "\n<Subtotal1nextpage>\n" +
                           line("bf") + "\n<Total1>\n\\fs50 T\\par\n<Footer>\n" +
                           line("F <Pagenumber>") + "\nlast\n}\n";
  const ReportTemplate t = parseReportTemplate(text);
  ASSERT_EQ(t.height(Band::Total1), 50);
  ReportWriter writer(t, 100, {});
  writer.start(Band::Subheader1, {});
  // Three rows bring the used height to 50: header, subheader and three details.
  for (int k = 0; k < 3; ++k) writer.printRow({}, {});
  // 100 - 50 used - 50 total - 10 footer: the total does not fit.
  writer.endGroup(PageValues{{}, Band::Subheader2, {}}, PageValues{{}, Band::Subheader1, {}});
  writer.finish({});
  std::vector<std::string> printed;
  for (const std::string& l : writer.lines()) {
    // "\fs4\par" lines fill out a page; dropping them leaves only the bands.
    if (l != "\\fs4\\par") printed.push_back(l);
  }
  const std::string m = "\\fs18\\qc .   .  . . . ...new page ";
  const std::string e = " ... . . .  .   .\\par";
  // Trace: page 1 ends with the subtotal and footer 1. Page 2 gets the header, the Subheader2 from
  // endGroup's first values, the brought-forward band "bf" and the total, and the group end closes
  // it. Page 3, headed by Subheader1 from the second values, takes finish's total and footer 3.
  EXPECT_EQ(printed, (std::vector<std::string>{
                         "{\\rtf1",  line("H"),   line("S"),       line("D"),   line("D"),
                         line("D"),  line("sub"), line("F 1"),     m + "1" + e, line("H"),
                         line("S2"), line("bf"),  "\\fs50 T\\par", line("F 2"), m + "2" + e,
                         line("H"),  line("S"),   "\\fs50 T\\par", line("F 3"), "}"}));
  EXPECT_TRUE(writer.problems().empty()) << writer.problems().front();
}

TEST(ReportWriter, EndsEveryPageWithoutReadingPastABand) {
  const std::string marker1 = "\\fs18\\qc .   .  . . . ...new page 1 ... . . .  .   .\\par";
  const std::string marker2 = "\\fs18\\qc .   .  . . . ...new page 2 ... . . .  .   .\\par";
  struct Case {
    const char* name;
    std::string text;
    int budget;
    std::vector<std::string> lines;
  };
  // The whole report fits one page: one fill line before the closing brace, and no footer line
  // printed in the first three cases.
  const std::vector<std::string> oneFill = {"{\\rtf1", "H", "D", "T", "\\fs4\\par", "}"};
  const Case cases[] = {
      {"no footer band", "{\\rtf1\n<Header>\nH\n<Detail1>\nD\n<Total1>\nT\n", 20, oneFill},
      {"an empty footer", "{\\rtf1\n<Header>\nH\n<Detail1>\nD\n<Total1>\nT\n<Footer>\n}\n", 20,
       oneFill},
      {"a footer of one line: its last line is never printed",
       "{\\rtf1\n<Header>\nH\n<Detail1>\nD\n<Total1>\nT\n<Footer>\nonly\n}\n", 20, oneFill},
      // Every page is over-full, so no fill line is ever written; the page number still goes
      // into each footer, into the first of two tags (one value per line).
      {"no fill line: the page number still in the footer",
       "{\\rtf1\n<Detail1>\n\\fs20 D\\par\n<Footer>\nF <Pagenumber> <Pagenumber>\nlast\n}\n",
       10,
       {"{\\rtf1", "\\fs20 D\\par", "F 1 <Pagenumber>", marker1, "F 2 <Pagenumber>", marker2,
        "F 3 <Pagenumber>", "}"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One row, with a budget of 20, or 10 in the last case.
    ReportWriter writer(parseReportTemplate(c.text), c.budget, {});
    writer.start(Band::Subheader1, {});
    writer.printRow({}, {});
    writer.finish({});
    EXPECT_EQ(writer.lines(), c.lines);
  }
}

// A template with problems still prints. Each case names a part of one problem and a text that
// must reach the output.
TEST(ReportWriter, ABadTemplateGivesWhatItCanAndSaysWhatIsWrong) {
  struct Case {
    const char* name;
    std::string text;
    std::string problem;  // a part of one of the problems
    std::string inOutput;
  };
  // With braces left open, the detail line still prints with <desc> filled; a tag that nothing
  // fills stays in the output as written.
  const Case cases[] = {
      {"empty", "", "The template is empty.", "}"},
      {"no band at all", "{\\rtf1 just text\\par}\n", "holds no band tag", "just text"},
      {"unbalanced braces", "{\\rtf1{\n<Detail1>\nD <desc>\n<Footer>\nF\nG\n}\n", "group(s) opened",
       "D x"},
      {"a tag the report does not fill", "{\\rtf1\n<Detail1>\nD <desc> <amount>\n<Footer>\n}\n",
       "The <Detail1> band holds the tag <amount>, which this report does not fill",
       "D x <amount>"},
      {"a common tag in the footer is filled", "{\\rtf1\n<Detail1>\n<Footer>\n<Company>\nG\n}\n",
       "no <Total1> band", "Co"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportWriter writer(parseReportTemplate(c.text), 40, {{"<Company>", "Co"}});
    writer.start(Band::Subheader1, {});
    writer.printRow({{"<desc>", "x"}}, {});
    // A second row, so a tag left unfilled is met twice.
    writer.printRow({{"<desc>", "x"}}, {});
    const std::string text = writer.finish({});
    EXPECT_NE(text.find(c.inOutput), std::string::npos) << text;
    const std::vector<std::string> problems = writer.problems();
    ASSERT_FALSE(problems.empty());
    bool found = false;
    for (const std::string& p : problems) found = found || p.find(c.problem) != std::string::npos;
    EXPECT_TRUE(found) << ::testing::PrintToString(problems);
    // A tag without a value is named once, not once per row.
    for (const std::string& p : problems) {
      EXPECT_EQ(std::count(problems.begin(), problems.end(), p), 1) << p;
    }
  }
}

}  // namespace
}  // namespace tallymoor
