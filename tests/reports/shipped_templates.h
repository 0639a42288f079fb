/*
 * Describes each report template shipped in the source tree: its file, its report type, the bands
 * the report prints, the tags each band may hold and the paper size, with helpers to parse a
 * template and to fill its bands. printLongReport feeds a ReportWriter rows in the pattern of the
 * report type and returns the RTF, the writer's problems and its page count as a PrintedReport.
 * Tag sets are std::set of tag names, kept per band in a BandTags map.
 */
#pragma once
// The report templates the program ships, what each report fills in them, and a long report
// printed through each, for the tests of the templates and of their printed pages.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "reports/golden_files.h"
#include "reports/printed_report.h"
#include "reports/report_writer.h"

namespace tallymoor {

// Ends with a slash, since file names are appended directly.
inline const std::string kShippedTemplateDir = TALLYMOOR_SOURCE_DIR "/src/reports/templates/";

using TagSet = std::set<std::string>;
using BandTags = std::map<Band, TagSet>;

// The tags every band of every report may hold.
inline const TagSet& commonTags() {
  // Built once on the first call as a function-local static, then returned by reference.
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
inline BandTags financialTags(bool trialBalance) {
  // Both subheaders take the same heading tags.
  const TagSet heading = {"<curperd>", "<prevyrd>", "<Firstdate>", "<Yeardate>", "<Lastdate>"};
  TagSet detail = {"<glname>", "<pybald>", "<pybalc>", "<cpprod>",
                   "<cpproc>", "<cpbald>", "<cpbalc>"};
  // Only the trial balance fills the two extra columns.
  if (trialBalance) detail.insert({"<cptbald>", "<cptbalc>"});
  const TagSet subtotal = {"<cpttot>", "<pyst>", "<cpptot>", "<cpbtot>", "<cpst>"};
  return {{Band::Subheader1, heading},
          {Band::Subheader2, heading},
          {Band::Detail1, detail},
          {Band::Subtotal1, subtotal},
          {Band::Subtotal1nextpage, subtotal},
          {Band::Total1, {"<glname>", "<cpttot>", "<pytot>", "<cpptot>", "<cpbtot>"}}};
}

inline BandTags listTags() {
  // The edge bands FromBS, FromPL, ToBS and ToPL take the same tags as a detail line.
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

inline BandTags openInvoiceTags() {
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
  // Passed to reportPageBudget, and it picks the pattern of calls in printLongReport: 2 prints two
  // parts and 3 prints two account groups.
  int reportType;
  std::vector<Band> bands;  // the bands the report prints
  BandTags tags;
  int paperWidth;  // twips: A4, landscape for the trial balance
  int paperHeight;
};

// The seven bands every report prints; a report that prints more adds them with withBands.
inline const std::vector<Band> kEveryReport = {
    Band::Header, Band::Subheader1, Band::Detail1, Band::Subtotal1, Band::Subtotal1nextpage,
    Band::Total1, Band::Footer};

// Takes the list by value, so the shared kEveryReport is left unchanged.
inline std::vector<Band> withBands(std::vector<Band> bands, std::initializer_list<Band> more) {
  bands.insert(bands.end(), more);
  return bands;
}

inline const std::vector<ShippedTemplate>& shippedTemplates() {
  static const std::vector<ShippedTemplate> templates = {
      {"trailbalancetemplate.rtf", 1, kEveryReport, financialTags(true), 16838, 11906},
      {"balancetemplate.rtf", 2, withBands(kEveryReport, {Band::Subheader2}), financialTags(false),
       11906, 16838},
      {"accounttemplate.rtf", 3,
       withBands(kEveryReport, {Band::FromBS, Band::FromPL, Band::ToBS, Band::ToPL}), listTags(),
       11906, 16838},
      {"journaltemplate.rtf", 4, kEveryReport, listTags(), 11906, 16838},
      {"Debtorstemplate.rtf", 5, kEveryReport, openInvoiceTags(), 11906, 16838},
      {"Creditorstemplate.rtf", 6, kEveryReport, openInvoiceTags(), 11906, 16838},
  };
  return templates;
}

inline ReportTemplate parsedTemplate(const ShippedTemplate& shipped) {
  return parseReportTemplate(testing::readGoldenFile(kShippedTemplateDir + shipped.file));
}

// Every tag a band of `shipped` may hold, each with two values, so that a debit and a credit
// column of one tag both get one.
inline TagValues valuesFor(const ShippedTemplate& shipped, Band band, const std::string& value) {
  // A band with no tag set gets no values.
  TagValues values;
  const auto own = shipped.tags.find(band);
  if (own == shipped.tags.end()) return values;
  // add returns the values, so the second add chains and every tag gets the same value twice.
  for (const std::string& tag : own->second) values.add(tag, value).add(tag, value);
  return values;
}

// Drives the writer as the report's driver does: the ledger card as two accounts with their
// opening and closing lines, the balance sheet as its two parts, the others as one list, with
// rows until the report has at least four pages.
inline PrintedReport printLongReport(const ShippedTemplate& shipped) {
  const TagValues common{{"<Company>", "Brightwater Trading Ltd"},
                         {"<Journal>", "Report " + std::to_string(shipped.reportType)},
                         {"<printdate>", "20261213"},
                         {"<time>", "14:05"}};
  ReportWriter writer(parsedTemplate(shipped), reportPageBudget(shipped.reportType), common);
  const TagValues heading = valuesFor(shipped, Band::Subheader1, "2026-03/12");
  const TagValues row = valuesFor(shipped, Band::Detail1, "1.234.567,89");
  // Every row passes the subtotal values and the subheader that a new page should open with.
  auto page = [&](Band subheader) {
    return PageValues{valuesFor(shipped, Band::Subtotal1, "9.876.543,21"), subheader, heading};
  };
  // The group ends and the final finish use the Total1 values.
  auto closing = [&](Band subheader) {
    return PageValues{valuesFor(shipped, Band::Total1, "9.876.543,21"), subheader, heading};
  };
  auto rows = [&](Band subheader, int count) {
    for (int k = 0; k < count; ++k) writer.printRow(row, page(subheader));
  };
  writer.start(Band::Subheader1, heading);
  // 150 rows a part, so 300 rows in all in every pattern.
  const int partRows = 150;
  if (shipped.reportType == 2) {
    rows(Band::Subheader1, partRows);
    // The balance sheet's second part opens with Subheader2, both on the page after the group end
    // and on its later pages.
    writer.endGroup(closing(Band::Subheader2), PageValues{{}, Band::Subheader2, heading});
    rows(Band::Subheader2, partRows);
  } else if (shipped.reportType == 3) {
    // All four edge lines use the FromBS values, since listTags gives every edge band the same
    // set.
    const TagValues edge = valuesFor(shipped, Band::FromBS, "1.000,00");
    writer.printRow(edge, page(Band::Subheader1), Band::FromBS);
    rows(Band::Subheader1, partRows);
    writer.printRow(edge, page(Band::Subheader1), Band::ToBS);
    // The first account ends with its total, and the next group keeps Subheader1.
    writer.endGroup(closing(Band::Subheader1), PageValues{{}, Band::Subheader1, heading});
    writer.printRow(edge, page(Band::Subheader1), Band::FromPL);
    rows(Band::Subheader1, partRows);
    writer.printRow(edge, page(Band::Subheader1), Band::ToPL);
  } else {
    rows(Band::Subheader1, 2 * partRows);
  }
  // finish gets the subheader of the part printed last.
  const Band last = shipped.reportType == 2 ? Band::Subheader2 : Band::Subheader1;
  const std::string rtf = writer.finish(closing(last));
  // The problems and the page count are read after finish, so they cover the whole report.
  return {rtf, writer.problems(), writer.pageCount()};
}

}  // namespace tallymoor
