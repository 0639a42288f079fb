#include "reports/journal_report.h"

#include <algorithm>

#include "reports/journal_list_rows.h"
#include "reports/report_writer.h"

namespace tallymoor {
namespace {

constexpr int kJournalReport = 4;

std::string upperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

// The lines a period lists: from its start on; a frozen period ends at its end, an open one
// also lists what was booked after it.
LineRange periodLines(RecordFile& journal, const ListPeriod& period) {
  if (period.frozen)
    return linesBetween(journal, period.bounds.periodStart, period.bounds.periodEnd);
  return linesFrom(journal, period.bounds.periodStart);
}

}  // namespace

std::vector<std::string> journalChoices(RecordFile& journal, const ListPeriod& period) {
  // Upper-case name -> the spelling of its last line in the journal.
  std::vector<std::pair<std::string, std::string>> names;
  if (journal.size() > 0) {
    const LineRange range = periodLines(journal, period);
    journal.seek(range.first);
    for (std::size_t p = range.first; p < range.end; ++p) {
      const std::string_view name = lineJournalName(journal.readInPlace());
      // A line without a journal name is listed under all journals only.
      if (name.empty()) continue;
      std::string upper = upperCase(name);
      const auto at = std::lower_bound(names.begin(), names.end(), upper,
                                       [](const std::pair<std::string, std::string>& n,
                                          const std::string& u) { return n.first < u; });
      if (at != names.end() && at->first == upper)
        at->second.assign(name);
      else
        names.insert(at, {std::move(upper), std::string(name)});
    }
  }
  std::vector<std::string> choices{kAllJournals};
  for (auto& [upper, name] : names) choices.push_back(std::move(name));
  return choices;
}

PrintedReport printJournalReport(const ReportTemplate& reportTemplate,
                                 const TagValues& commonValues, const ListPeriod& period,
                                 const std::string& journalName, RecordFile& journal) {
  ReportWriter writer(reportTemplate, reportPageBudget(kJournalReport), commonValues);
  // The journal report has no account: <gln> names the journal listed.
  const TagValues heading = listSubheaderValues(period, journalName, {});
  writer.start(Band::Subheader1, heading);

  const bool allJournals = journalName == kAllJournals;
  const std::string wanted = upperCase(journalName);
  Money debitSum;
  Money creditSum;
  if (journal.size() > 0) {
    const LineRange range = periodLines(journal, period);
    journal.seek(range.first);
    // The lines of a result voucher come in pairs: the first prints its zero debit, the
    // second its zero credit.
    RowLabel previousLabel = RowLabel::None;
    TagValues rowValues;
    std::string previousDate;
    for (std::size_t p = range.first; p < range.end; ++p) {
      const std::span<const std::uint8_t> line = journal.readInPlace();
      if (!allJournals && upperCase(lineJournalName(line)) != wanted) continue;
      JournalListRow row = journalListRow(line);
      if (isSystemLine(row.entryNumber))
        row.label = previousLabel == RowLabel::Debit && previousDate == row.date ? RowLabel::Credit
                                                                                 : RowLabel::Debit;
      previousLabel = row.label;
      previousDate = row.date;
      debitSum += row.debit;
      creditSum += row.credit;
      // The last line of the journal is printed as the data ends.
      writer.setEndOfData(p + 1 == journal.size());
      setJournalListRowValues(row, rowValues);
      writer.printRowLazily(rowValues, [&] {
        return PageValues{listSumValues(debitSum, creditSum, heading), Band::Subheader1, heading};
      });
    }
  }
  std::string rtf = writer.finish(
      PageValues{listSumValues(debitSum, creditSum, heading), Band::Subheader1, heading});
  return {std::move(rtf), writer.problems(), writer.pageCount()};
}

}  // namespace tallymoor
