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
// each once, compared and ordered in upper case, spelt as the latest line spells it; "*.*"
// first. Lines without a journal name are listed under "*.*" only.
std::vector<std::string> journalChoices(RecordFile& journal, const ListPeriod& period);

// The lines of `journalName` ("*.*": every journal; names compared in upper case) in the
// period, as one group; an open period also lists the lines dated after its end. <gln> of
// Subheader1 names the journal listed, <glname> is empty. The lines of a result voucher
// ("! SYSTEM") print their zero amounts: the first of a pair its debit, the second its
// credit. Both read from the period's start found by binary search, and raise a
// JournalOrderError when the journal is out of key order there.
PrintedReport printJournalReport(const ReportTemplate& reportTemplate,
                                 const TagValues& commonValues, const ListPeriod& period,
                                 const std::string& journalName, RecordFile& journal);

}  // namespace tallymoor
