#include "reports/financial_report.h"

#include <array>
#include <chrono>

#include "record-store/conversions.h"
#include "reports/report_writer.h"

namespace tallymoor {
namespace {

// The detail tags of each amount column, by report type.
TagValues detailValues(FinancialReport type, const ReportRow& row) {
  TagValues values;
  values.set("<glname>", row[0]);
  if (type == FinancialReport::TrialBalance) {
    values.set("<cptbald>", row[1]).set("<cptbalc>", row[2]);
  }
  values.set("<pybald>", row[1]).set("<pybalc>", row[2]);
  values.set("<cpprod>", row[3]).set("<cpproc>", row[4]);
  values.set("<cpbald>", row[5]).set("<cpbalc>", row[6]);
  return values;
}

// Subtotals and totals: the first and second occurrence of each tag take the debit and the
// credit of a column pair.
TagValues totalValues(const std::array<std::string, 7>& columns, const std::string& name) {
  TagValues values;
  values.set("<glname>", name);
  for (const char* tag : {"<cpttot>", "<pyst>", "<pytot>"})
    values.add(tag, columns[1]).add(tag, columns[2]);
  values.add("<cpptot>", columns[3]).add("<cpptot>", columns[4]);
  for (const char* tag : {"<cpbtot>", "<cpst>"}) values.add(tag, columns[5]).add(tag, columns[6]);
  return values;
}

}  // namespace

PrintedReport printFinancialReport(FinancialReport type, const ReportTemplate& reportTemplate,
                                   const ReportTable& table, const PeriodBounds& period,
                                   const TagValues& commonValues) {
  const bool trial = type == FinancialReport::TrialBalance;
  TagValues heading;
  if (!table.empty()) {
    heading.set("<curperd>", table[0][trial ? 6 : 5]);
    heading.set("<prevyrd>", table[0][1]);
  }
  heading.set("<Firstdate>", period.periodStart)
      .set("<Yeardate>", period.previousEnd)
      .set("<Lastdate>", shiftDateText(period.periodEnd, -1));

  ReportWriter writer(reportTemplate, reportPageBudget(static_cast<int>(type)), commonValues);
  writer.start(Band::Subheader1, heading);

  std::array<Money, 7> sums{};
  // A new page repeats Subheader1 until the balance sheet's total row is reached, and
  // Subheader2 (the income statement's heading) from that row on.
  bool groupEnd = false;
  auto repeated = [&] { return groupEnd ? Band::Subheader2 : Band::Subheader1; };
  auto subtotals = [&] {
    std::array<std::string, 7> columns;
    for (std::size_t c = 1; c < 7; ++c) columns[c] = amountCell(sums[c]);
    return PageValues{totalValues(columns, {}), repeated(), heading};
  };
  auto rowTotals = [&](const ReportRow& row) {
    std::array<std::string, 7> columns;
    for (std::size_t c = 1; c < 7; ++c) columns[c] = row[c];
    return PageValues{totalValues(columns, row[0]), repeated(), heading};
  };

  // The rows after the headings (and, on the balance sheet, its first kind row); the last
  // row is the report's total, printed by Total1.
  const std::size_t first = trial ? 2 : 3;
  const std::size_t used = table.size();
  if (used < first + 1) return {writer.finish(subtotals()), writer.problems(), writer.pageCount()};
  for (std::size_t r = first; r + 1 < used; ++r) {
    const ReportRow& row = table[r];
    if (!trial && row[7] == kTotalRowMarker) {
      groupEnd = true;
      writer.endGroup(rowTotals(row), PageValues{{}, Band::Subheader2, heading});
      sums = {};
      continue;
    }
    for (std::size_t c = 1; c < 7; ++c) sums[c] += moneyOfCell(row[c]);
    writer.setEndOfData(r + 2 == used);
    writer.printRow(detailValues(type, row), subtotals());
  }
  const std::string rtf = writer.finish(rowTotals(table.back()));
  return {rtf, writer.problems(), writer.pageCount()};
}

}  // namespace tallymoor
