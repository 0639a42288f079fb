/*
 * Fills the report form's choice lists, each inside its own file set. When the set fails to open,
 * opened is false with the store's message and the lists stay empty. Periods come from the freeze
 * records and the settings' current year and period.
 */
#include "reports/jobs/report_choices.h"

#include "records/gl_account_record.h"
#include "reports/freeze_file.h"
#include "reports/journal_report.h"
#include "reports/list_period.h"
#include "reports/period_labels.h"

namespace tallymoor {

ReportChoices readReportChoices(RecordStore& store, const AdminSettingsRecord& settings) {
  ReportChoices result;
  FileSet set(store, "GLA;FRZ");
  if (!set.ok()) {
    result.opened = false;
    result.message = store.openFailureMessage();
    return result;
  }
  result.periods = reportPeriodList(readFreezeRecords(store.file(FileCode::FRZ)),
                                    settings.currentYear, settings.currentPeriod);
  // "*.*" comes first, so the first account offered stands for every account; printReport's
  // cardAccounts expands it.
  result.accounts.push_back(kAllAccounts);
  for (const GlAccountRecord& account :
       readRecords<GlAccountRecord>(store.file(FileCode::GLA), nullptr))
    result.accounts.push_back(account.number + kAccountSeparator + account.caption);
  return result;
}

JournalChoices readJournalChoices(RecordStore& store, const std::string& label,
                                  const AdminSettingsRecord& settings) {
  JournalChoices result;
  FileSet set(store, "JVO;FRZ");
  if (!set.ok()) {
    result.opened = false;
    result.message = store.openFailureMessage();
    return result;
  }
  ListPeriodResult period =
      listPeriod(label, settings, readFreezeRecords(store.file(FileCode::FRZ)));
  // A label that gives no period still offers "*.*" alone instead of a refusal, so the journal box
  // is never empty.
  if (!period.period) {
    result.journals.push_back(kAllJournals);
    return result;
  }
  result.journals = journalChoices(store.file(FileCode::JVO), *period.period);
  return result;
}

}  // namespace tallymoor
