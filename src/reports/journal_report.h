#pragma once
// The journal report: the journal lines of a period, of one journal or of all, and the list
// of journals that have lines in the period.

#include <string>
#include <vector>

#include "record-store/record_file.h"
#include "reports/list_period.h"
#include "reports/printed_report.h"
#include "reports/report_template.h"
#include "reports/tag_values.h"

namespace tallymoor {

// Every journal meaning "all journals" in the journal choice.
inline constexpr const char* kAllJournals = "*.*";

// The names of the journals with lines in the period (an open period: from its start on),
// each once, compared and ordered in upper case; "*.*" first.
std::vector<std::string> journalChoices(RecordFile& journal, const ListPeriod& period);

// The lines of `journalName` ("*.*": every journal) in the period; an open period also lists
// the lines dated after its end.
PrintedReport printJournalReport(const ReportTemplate& reportTemplate,
                                 const TagValues& commonValues, const ListPeriod& period,
                                 const std::string& journalName, RecordFile& journal);

}  // namespace tallymoor
