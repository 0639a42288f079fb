#pragma once
// The journal template file ("booktemp.vlt"): named sets of up to 8 voucher rows, kept in
// ascending byte order of the name (so case-sensitive), names unique. Names are compared as
// they are stored, cut to 40 characters.

#include <optional>
#include <string>
#include <vector>

#include "journal/voucher_posting.h"
#include "record-store/record_file.h"
#include "record-store/record_store.h"
#include "records/journal_template_record.h"

namespace tallymoor {

// A template of the entry grid's rows: description, account, caption and cost centre, and
// the amounts only `withAmounts`. Rows beyond 8 are not kept.
JournalTemplateRecord templateOf(const std::string& name, const std::vector<DraftRow>& rows,
                                 bool withAmounts);
// The rows a template puts into the entry grid.
std::vector<DraftRow> rowsOfTemplate(const JournalTemplateRecord& journalTemplate);

// Every template name in file order.
std::vector<std::string> templateNames(RecordFile& templates);
// The template named `name`: the exact spelling when there is one, else the first whose
// name matches regardless of letter case; none when no name matches (another copy may have
// deleted it since the list was read).
std::optional<JournalTemplateRecord> findTemplate(RecordFile& templates, const std::string& name);

enum class TemplateStoreResult { Inserted, Replaced };
// Stores `journalTemplate` by its name: an equal name is replaced in place, a new one goes
// before the first greater name.
TemplateStoreResult storeTemplate(RecordFile& templates, JournalTemplateRecord journalTemplate);
// Deletes the template with exactly this name; false when there is none.
bool deleteTemplate(RecordFile& templates, const std::string& name);

// The template actions of the journalizing form, each in an open set of the template file.
struct TemplateChange : FileOutcome {
  enum class Result { Done, NotOpened, NoName, NotFound };
  Result result = Result::NotOpened;
};
[[nodiscard]] TemplateChange saveTemplate(RecordStore& store, const JournalTemplateRecord& t);
[[nodiscard]] TemplateChange removeTemplate(RecordStore& store, const std::string& name);
struct TemplateLoad : FileOutcome {
  enum class Result { Found, NotOpened, NotFound };
  Result result = Result::NotOpened;
  JournalTemplateRecord journalTemplate;
};
[[nodiscard]] TemplateLoad loadTemplate(RecordStore& store, const std::string& name);
// Every template name, for the template choice; empty when the file cannot be opened.
std::vector<std::string> readTemplateNames(RecordStore& store);

}  // namespace tallymoor
