// The report templates the program ships: each reads without problems, holds the bands its
// report prints and only the field tags its report fills, and prints a long report whose pages
// fit, are numbered and close every group they open.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "record-store/number_format.h"
#include "reports/common_report_tags.h"
#include "reports/financial_report.h"
#include "reports/golden_files.h"
#include "reports/report_writer.h"
#include "reports/rtf_line_height.h"
#include "reports/shipped_templates.h"

namespace tallymoor {
namespace {

// Each shipped template is checked first as raw text, then as parsed: no problems, the expected
// paper size, and every band its report prints present with a height. Last, every band the parse
// holds is checked against the bands and tags of its report.
TEST(ShippedTemplates, ReadWithoutProblemsAndHoldTheBandsAndTagsOfTheirReport) {
  for (const ShippedTemplate& shipped : shippedTemplates()) {
    SCOPED_TRACE(shipped.file);
    const std::string text = testing::readGoldenFile(kShippedTemplateDir + shipped.file);
    ASSERT_FALSE(text.empty());
    // Only newline, carriage return and the characters from space (32) to 126 pass, so a tab or
    // byte 127 fails as surely as a byte above 127.
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) {
      return c == '\n' || c == '\r' || (c >= ' ' && c < 127);
    })) << "plain ASCII, other characters as \\'hh escapes";
    // With start 0, rfind can only match at position 0, so this holds exactly when the text begins
    // with the RTF header.
    EXPECT_EQ(text.rfind("{\\rtf1\\ansi", 0), 0u);

    const ReportTemplate parsed = parseReportTemplate(text);
    EXPECT_EQ(parsed.problems, std::vector<std::string>{});
    EXPECT_EQ(parsed.paperWidth, shipped.paperWidth);
    EXPECT_EQ(parsed.paperHeight, shipped.paperHeight);
    for (Band band : shipped.bands) {
      EXPECT_TRUE(parsed.band(band).present) << bandTag(band);
      EXPECT_GT(parsed.height(band), 0) << bandTag(band);
    }
    for (Band band : bandTestOrder()) {
      const TemplateBand& lines = parsed.band(band);
      if (!lines.present) continue;
      EXPECT_NE(std::find(shipped.bands.begin(), shipped.bands.end(), band), shipped.bands.end())
          << bandTag(band) << " is a band this report never prints";
      // own is end() when the report lists no tags for this band; then only the common tags, and
      // in the footer the page number, count as known.
      const auto own = shipped.tags.find(band);
      for (const std::string& line : lines.lines) {
        for (const std::string& tag : tagsIn(line)) {
          const bool known = commonTags().count(tag) > 0 ||
                             (band == Band::Footer && tag == "<Pagenumber>") ||
                             (own != shipped.tags.end() && own->second.count(tag) > 0);
          EXPECT_TRUE(known) << bandTag(band) << " holds " << tag
                             << ", which its report does not fill";
        }
      }
    }
  }
}

// The output lines of each page: the marker lines divide them.
std::vector<std::vector<std::string>> pagesOf(const std::string& rtf, std::size_t prologueLines,
                                              std::vector<int>& markers) {
  // The list starts with one page, so the lines before the first marker belong to page 1; each
  // marker line opens the next page and belongs to none. Lines within the prologue count are
  // skipped.
  std::vector<std::vector<std::string>> pages(1);
  std::istringstream in(rtf);
  std::size_t index = 0;
  for (std::string line; std::getline(in, line); ++index) {
    if (index < prologueLines) continue;
    const std::size_t marker = line.find("...new page ");
    if (marker != std::string::npos) {
      // The page number is read from just past the marker text, which is 12 characters long.
      markers.push_back(digitsAt(line, marker + 12, 9));
      pages.emplace_back();
    } else {
      pages.back().push_back(line);
    }
  }
  return pages;
}

// How deep the groups of `rtf` nest at its end; -1 when a "}" closes a group never opened.
int braceDepthAtEnd(const std::string& rtf) {
  int depth = 0;
  for (std::size_t k = 0; k < rtf.size(); ++k) {
    if (rtf[k] == '\\') {
      ++k;
    } else if (rtf[k] == '{') {
      ++depth;
    } else if (rtf[k] == '}' && --depth < 0) {
      return -1;
    }
  }
  return depth;
}

TEST(ShippedTemplates, PrintLongReportsWithNumberedPagesThatFitTheirBudget) {
  for (const ShippedTemplate& shipped : shippedTemplates()) {
    SCOPED_TRACE(shipped.file);
    const ReportTemplate parsed = parsedTemplate(shipped);
    const PrintedReport printed = printLongReport(shipped);
    EXPECT_EQ(printed.problems, std::vector<std::string>{});
    ASSERT_GE(printed.pages, 4);
    EXPECT_EQ(braceDepthAtEnd(printed.rtf), 0) << "every group opened is closed, none more";
    EXPECT_EQ(printed.rtf.substr(printed.rtf.size() - 2), "}\n");

    std::vector<int> markers;
    // The last page holds the report's closing "}", which is no line of any page.
    std::vector<std::vector<std::string>> pages =
        pagesOf(printed.rtf, parsed.prologue.size(), markers);
    ASSERT_EQ(pages.back().back(), "}");
    pages.back().pop_back();
    ASSERT_EQ(static_cast<int>(pages.size()), printed.pages);
    // Markers count from 1 and close the page of their number: with 5 pages the 4 markers read 1,
    // 2, 3, 4.
    for (std::size_t k = 0; k < markers.size(); ++k) EXPECT_EQ(markers[k], static_cast<int>(k + 1));

    const int budget = reportPageBudget(shipped.reportType);
    for (std::size_t p = 0; p < pages.size(); ++p) {
      SCOPED_TRACE("page " + std::to_string(p + 1));
      int height = 0;
      // fontSize starts at 0 on every page and is handed to each lineHeight call of that page.
      int fontSize = 0;
      for (const std::string& line : pages[p]) {
        height += lineHeight(line, parsed.defaultFontSize, fontSize);
      }
      EXPECT_LE(height, budget);
      // The page is filled down to its footer: nothing short of a detail row is left over.
      EXPECT_GT(height, budget - parsed.height(Band::Footer) - parsed.height(Band::Detail1) - 20);
      const std::string number = "Page " + std::to_string(p + 1);
      EXPECT_EQ(std::count_if(pages[p].begin(), pages[p].end(),
                              [&](const std::string& line) {
                                // The \par must follow the number directly, so for page 1 a line
                                // holding "Page 11\par" does not count.
                                return line.find(number + "\\par") != std::string::npos;
                              }),
                1)
          << "the footer names its page";
      EXPECT_NE(pages[p].front().find("Brightwater Trading Ltd"), std::string::npos)
          << "each page starts with the header";
    }
  }
}

TEST(ShippedTemplates, TheTrialBalancePrintsItsGoldenReport) {
  numberFormat().decimals = 2;
  // One-cell rows are section captions; the last row totals each column, for example debit
  // movements 12.500,00 + 1.210,00 + 540,75 = 14.250,75, equal to the credits. The equity account
  // holds a byte above 127 and braces, so the golden file shows how values are escaped.
  const ReportTable table = {
      ReportRow{std::string(), "Movements", {}, "Profit and loss", {}, "Balance", "2026-03/12", {}},
      ReportRow{"Account", "Debit", "Credit", "Debit", "Credit", "Debit", "Credit", {}},
      ReportRow{"Current assets"},
      ReportRow{"1000  Bank current account", "12.500,00", "3.250,75", {}, {}, "9.249,25", {}, {}},
      ReportRow{"1300  Accounts receivable", "1.210,00", {}, {}, {}, "1.210,00", {}, {}},
      ReportRow{"Equity"},
      ReportRow{"0900  Caf\xe9 {Noord} capital", {}, "10.000,00", {}, {}, {}, "10.000,00", {}},
      ReportRow{"Revenue"},
      ReportRow{"8000  Sales", {}, "1.000,00", {}, "1.000,00", {}, {}, {}},
      ReportRow{"4000  Rent", "540,75", {}, "540,75", {}, {}, {}, {}},
      ReportRow{"                       TOTAL",
                "14.250,75",
                "14.250,75",
                "540,75",
                "1.000,00",
                "10.459,25",
                "10.000,00",
                {}},
  };
  const PeriodBounds period{"20251231", "20260101", "20260401"};
  // journalCaptionValue drops the first three characters, so the journal tag reads "Trial
  // balance".
  const TagValues common{{"<Company>", "Brightwater Trading Ltd"},
                         {"<Journal>", journalCaptionValue("1. Trial balance")},
                         {"<printdate>", "20261213"},
                         {"<time>", "14:05"}};
  const PrintedReport printed = printFinancialReport(
      FinancialReport::TrialBalance, parsedTemplate(shippedTemplates()[0]), table, period, common);
  EXPECT_EQ(printed.problems, std::vector<std::string>{});
  EXPECT_EQ(printed.pages, 1);
  testing::expectGolden("shipped-trial-balance.expected.rtf", printed.rtf);
}

}  // namespace
}  // namespace tallymoor
