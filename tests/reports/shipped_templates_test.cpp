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

namespace tallymoor {
namespace {

const std::string kTemplateDir = TALLYMOOR_SOURCE_DIR "/src/reports/templates/";

using TagSet = std::set<std::string>;
using BandTags = std::map<Band, TagSet>;

// The tags every band of every report may hold.
const TagSet& commonTags() {
  static const TagSet tags = {"<Balancename>",
                              "<Income statementname>",
                              "<Journal>",
                              "<Company>",
                              "<Adress>",
                              "<Zipcode>",
                              "<Town>",
                              "<State>",
                              "<Country>",
                              "<Telephone>",
                              "<Fax>",
                              "<Email>",
                              "<Website>",
                              "<Companyregistration>",
                              "<Extraitem1>",
                              "<Extraitem2>",
                              "<SystemCompany>",
                              "<SystemAdress>",
                              "<SystemZipcode>",
                              "<SystemTown>",
                              "<SystemState>",
                              "<SystemCountry>",
                              "<SystemTelephone>",
                              "<SystemFax>",
                              "<SystemEmail>",
                              "<SystemWebsite>",
                              "<printdate>",
                              "<time>"};
  return tags;
}

// The tags each report fills, band by band.
BandTags financialTags(bool trialBalance) {
  const TagSet heading = {"<curperd>", "<prevyrd>", "<Firstdate>", "<Yeardate>", "<Lastdate>"};
  TagSet detail = {"<glname>", "<pybald>", "<pybalc>", "<cpprod>",
                   "<cpproc>", "<cpbald>", "<cpbalc>"};
  if (trialBalance) detail.insert({"<cptbald>", "<cptbalc>"});
  const TagSet subtotal = {"<cpttot>", "<pyst>", "<cpptot>", "<cpbtot>", "<cpst>"};
  return {{Band::Subheader1, heading},
          {Band::Subheader2, heading},
          {Band::Detail1, detail},
          {Band::Subtotal1, subtotal},
          {Band::Subtotal1nextpage, subtotal},
          {Band::Total1, {"<glname>", "<cpttot>", "<pytot>", "<cpptot>", "<cpbtot>"}}};
}

BandTags listTags() {
  const TagSet line = {"<glname>", "<gln>",   "<gld>",   "<cost>",
                       "<desc>",   "<entry>", "<debit>", "<credit>"};
  const TagSet sums = {"<debit>", "<credit>"};
  return {{Band::Subheader1, {"<curperd>", "<Firstdate>", "<Lastdate>", "<gln>", "<glname>"}},
          {Band::Detail1, line},
          {Band::FromBS, line},
          {Band::FromPL, line},
          {Band::ToBS, line},
          {Band::ToPL, line},
          {Band::Subtotal1, sums},
          {Band::Subtotal1nextpage, sums},
          {Band::Total1, sums}};
}

BandTags openInvoiceTags() {
  const TagSet sum = {"<Debits>"};
  return {{Band::Subheader1, {"<printdate>"}},
          {Band::Detail1,
           {"<Days>", "<Customer>", "<Custno>", "<Invoice>", "<Invoicedate>", "<Debits>"}},
          {Band::Subtotal1, sum},
          {Band::Subtotal1nextpage, sum},
          {Band::Total1, sum}};
}

struct ShippedTemplate {
  const char* file;
  int reportType;
  std::vector<Band> bands;  // the bands the report prints
  BandTags tags;
  int paperWidth;  // twips: A4, landscape for the trial balance
  int paperHeight;
};

const std::vector<Band> kEveryReport = {Band::Header,    Band::Subheader1,        Band::Detail1,
                                        Band::Subtotal1, Band::Subtotal1nextpage, Band::Total1,
                                        Band::Footer};

std::vector<Band> plus(std::vector<Band> bands, std::initializer_list<Band> more) {
  bands.insert(bands.end(), more);
  return bands;
}

const std::vector<ShippedTemplate>& shippedTemplates() {
  static const std::vector<ShippedTemplate> templates = {
      {"trailbalancetemplate.rtf", 1, kEveryReport, financialTags(true), 16838, 11906},
      {"balancetemplate.rtf", 2, plus(kEveryReport, {Band::Subheader2}), financialTags(false),
       11906, 16838},
      {"accounttemplate.rtf", 3,
       plus(kEveryReport, {Band::FromBS, Band::FromPL, Band::ToBS, Band::ToPL}), listTags(), 11906,
       16838},
      {"journaltemplate.rtf", 4, kEveryReport, listTags(), 11906, 16838},
      {"Debtorstemplate.rtf", 5, kEveryReport, openInvoiceTags(), 11906, 16838},
      {"Creditorstemplate.rtf", 6, kEveryReport, openInvoiceTags(), 11906, 16838},
  };
  return templates;
}

ReportTemplate parsedTemplate(const ShippedTemplate& shipped) {
  return parseReportTemplate(readFile(kTemplateDir + shipped.file));
}

TEST(ShippedTemplates, ReadWithoutProblemsAndHoldTheBandsAndTagsOfTheirReport) {
  for (const ShippedTemplate& shipped : shippedTemplates()) {
    SCOPED_TRACE(shipped.file);
    const std::string text = readFile(kTemplateDir + shipped.file);
    ASSERT_FALSE(text.empty());
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) {
      return c == '\n' || c == '\r' || (c >= ' ' && c < 127);
    })) << "plain ASCII, other characters as \\'hh escapes";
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

// Every tag a band of `shipped` may hold, each with two values, so that a debit and a credit
// column of one tag both get one.
TagValues valuesFor(const ShippedTemplate& shipped, Band band, const std::string& value) {
  TagValues values;
  const auto own = shipped.tags.find(band);
  if (own == shipped.tags.end()) return values;
  for (const std::string& tag : own->second) values.add(tag, value).add(tag, value);
  return values;
}

// Drives the writer as the report's driver does: the ledger card as two accounts with their
// opening and closing lines, the balance sheet as its two parts, the others as one list, with
// rows until the report has at least four pages.
PrintedReport printLongReport(const ShippedTemplate& shipped) {
  const TagValues common{{"<Company>", "Brightwater Trading Ltd"},
                         {"<Journal>", "Report " + std::to_string(shipped.reportType)},
                         {"<printdate>", "20261213"},
                         {"<time>", "14:05"}};
  ReportWriter writer(parsedTemplate(shipped), reportPageBudget(shipped.reportType), common);
  const TagValues heading = valuesFor(shipped, Band::Subheader1, "2026-03/12");
  const TagValues row = valuesFor(shipped, Band::Detail1, "1.234.567,89");
  auto page = [&](Band subheader) {
    return PageValues{valuesFor(shipped, Band::Subtotal1, "9.876.543,21"), subheader, heading};
  };
  auto closing = [&](Band subheader) {
    return PageValues{valuesFor(shipped, Band::Total1, "9.876.543,21"), subheader, heading};
  };
  auto rows = [&](Band subheader, int count) {
    for (int k = 0; k < count; ++k) writer.printRow(row, page(subheader));
  };
  writer.start(Band::Subheader1, heading);
  const int partRows = 150;
  if (shipped.reportType == 2) {
    rows(Band::Subheader1, partRows);
    writer.endGroup(closing(Band::Subheader2), PageValues{{}, Band::Subheader2, heading});
    rows(Band::Subheader2, partRows);
  } else if (shipped.reportType == 3) {
    const TagValues edge = valuesFor(shipped, Band::FromBS, "1.000,00");
    writer.printRow(edge, page(Band::Subheader1), Band::FromBS);
    rows(Band::Subheader1, partRows);
    writer.printRow(edge, page(Band::Subheader1), Band::ToBS);
    writer.endGroup(closing(Band::Subheader1), PageValues{{}, Band::Subheader1, heading});
    writer.printRow(edge, page(Band::Subheader1), Band::FromPL);
    rows(Band::Subheader1, partRows);
    writer.printRow(edge, page(Band::Subheader1), Band::ToPL);
  } else {
    rows(Band::Subheader1, 2 * partRows);
  }
  const Band last = shipped.reportType == 2 ? Band::Subheader2 : Band::Subheader1;
  const std::string rtf = writer.finish(closing(last));
  return {rtf, writer.problems(), writer.pageCount()};
}

// The output lines of each page: the marker lines divide them.
std::vector<std::vector<std::string>> pagesOf(const std::string& rtf, std::size_t prologueLines,
                                              std::vector<int>& markers) {
  std::vector<std::vector<std::string>> pages(1);
  std::istringstream in(rtf);
  std::size_t index = 0;
  for (std::string line; std::getline(in, line); ++index) {
    if (index < prologueLines) continue;
    const std::size_t marker = line.find("...new page ");
    if (marker != std::string::npos) {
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
    for (std::size_t k = 0; k < markers.size(); ++k) EXPECT_EQ(markers[k], static_cast<int>(k + 1));

    const int budget = reportPageBudget(shipped.reportType);
    for (std::size_t p = 0; p < pages.size(); ++p) {
      SCOPED_TRACE("page " + std::to_string(p + 1));
      int height = 0;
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
  const TagValues common{{"<Company>", "Brightwater Trading Ltd"},
                         {"<Journal>", journalCaptionValue("1. Trial balance")},
                         {"<printdate>", "20261213"},
                         {"<time>", "14:05"}};
  const PrintedReport printed = printFinancialReport(
      FinancialReport::TrialBalance, parsedTemplate(shippedTemplates()[0]), table, period, common);
  EXPECT_EQ(printed.problems, std::vector<std::string>{});
  EXPECT_EQ(printed.pages, 1);
  expectGolden("shipped-trial-balance.expected.rtf", printed.rtf);
}

}  // namespace
}  // namespace tallymoor
