/*
 * Reads and writes the journal template file, whose records stay in ascending order of their
 * stored name so that a name's place can be found by searching the names alone. Every lookup,
 * store and delete goes through firstNotBelow and placeOf, which read only the name field of each
 * record they probe. The store-level actions first open the template file set and, when that
 * fails, return the store's failure message without touching the file. templateOf and
 * rowsOfTemplate convert between the entry grid's rows and a template record.
 */
#include "documents/template_file.h"

#include "record-store/record_search.h"

namespace tallymoor {
namespace {

constexpr const char* kTemplateSet = "JVT;";

// Moves the file position to record `at` and reads its name field in place, without decoding the
// rest of the record.
std::string nameAt(RecordFile& templates, std::size_t at) {
  templates.seek(at);
  return std::string(textView(templates.readInPlace(), 0, JournalTemplateRecord::kNameWidth));
}

// The name as the record holds it.
std::string storedName(const std::string& name) {
  // Longer names are cut to the field width, so a search compares what the file would actually
  // hold.
  return name.substr(0, JournalTemplateRecord::kNameWidth);
}

// The first record whose name is not below `name`.
std::size_t firstNotBelow(RecordFile& templates, const std::string& name) {
  // Relies on the file's ascending name order: the test is false for every record before the place
  // and true from it on.
  return firstPlaceWhere(0, templates.size(),
                         [&](std::size_t place) { return !(nameAt(templates, place) < name); });
}

// The place of exactly `name`, if it is there.
std::optional<std::size_t> placeOf(RecordFile& templates, const std::string& name) {
  // Only the first name not below `name` can equal it; with names "A" and "C" and a search for
  // "B", `at` is 1, "C" differs, and nothing is found.
  const std::size_t at = firstNotBelow(templates, name);
  if (at < templates.size() && nameAt(templates, at) == name) return at;
  return std::nullopt;
}

// Only ASCII capitals are folded; every other byte compares as it is.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

std::string trimmedRight(const std::string& text) {
  // Only spaces are trimmed; an empty or all-space text gives "".
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? "" : text.substr(0, end + 1);
}

}  // namespace

JournalTemplateRecord templateOf(const std::string& name, const std::vector<DraftRow>& rows,
                                 bool withAmounts) {
  JournalTemplateRecord t;
  t.name = storedName(name);
  // Rows past kRowCount are dropped; template rows without a grid row keep their defaults.
  for (std::size_t r = 0; r < rows.size() && r < JournalTemplateRecord::kRowCount; ++r) {
    JournalLineRecord& line = t.rows[r];
    line.lineText = rows[r].description;
    line.accountNumber = rows[r].accountNumber;
    line.accountCaption = rows[r].accountCaption;
    line.costCentre = rows[r].costCentre;
    // Without amounts, debit and credit keep their defaults.
    if (withAmounts) {
      line.debit = rows[r].debit;
      line.credit = rows[r].credit;
    }
  }
  return t;
}

std::vector<DraftRow> rowsOfTemplate(const JournalTemplateRecord& t) {
  std::vector<DraftRow> rows;
  // Each template row gives one grid row, empty rows included, with its texts trimmed of trailing
  // spaces.
  for (const JournalLineRecord& line : t.rows)
    rows.push_back({trimmedRight(line.lineText), trimmedRight(line.accountNumber),
                    trimmedRight(line.accountCaption), trimmedRight(line.costCentre), line.debit,
                    line.credit, false});
  return rows;
}

std::vector<std::string> templateNames(RecordFile& templates) {
  std::vector<std::string> names;
  for (std::size_t at = 0; at < templates.size(); ++at) names.push_back(nameAt(templates, at));
  return names;
}

std::optional<JournalTemplateRecord> findTemplate(RecordFile& templates, const std::string& name) {
  const std::string wanted = storedName(name);
  std::optional<std::size_t> at = placeOf(templates, wanted);
  // The case-blind scan runs only when the exact search fails, and keeps the first match in file
  // order. A stored "Rent" asked for as "rent" is missed by the search, since lowercase sorts
  // after uppercase, but found by the scan.
  for (std::size_t i = 0; !at && i < templates.size(); ++i)
    if (equalIgnoringCase(nameAt(templates, i), wanted)) at = i;
  if (!at) return std::nullopt;
  return JournalTemplateRecord::decode(templates.readAt(*at));
}

TemplateStoreResult storeTemplate(RecordFile& templates, JournalTemplateRecord t) {
  // The name is cut before the search, so a long name replaces the record it would be stored as.
  t.name = storedName(t.name);
  if (const std::optional<std::size_t> at = placeOf(templates, t.name)) {
    templates.writeAt(*at, t.encode());
    return TemplateStoreResult::Replaced;
  }
  // Inserting at the first name not below keeps the file in order.
  templates.insertRecords(firstNotBelow(templates, t.name), {t.encode()});
  return TemplateStoreResult::Inserted;
}

bool deleteTemplate(RecordFile& templates, const std::string& name) {
  // Exact and case-sensitive, unlike findTemplate: a name differing only in case is not deleted.
  const std::optional<std::size_t> at = placeOf(templates, storedName(name));
  if (!at) return false;
  templates.removeRecords(*at, 1);
  return true;
}

TemplateChange saveTemplate(RecordStore& store, const JournalTemplateRecord& t) {
  TemplateChange change;
  // An empty name is refused before the file is opened. The result stays NotOpened unless it is
  // set to NoName or Done.
  if (t.name.empty()) {
    change.result = TemplateChange::Result::NoName;
    return change;
  }
  FileSet set(store, kTemplateSet);
  if (!set.ok()) {
    change.opened = false;
    change.message = store.openFailureMessage();
    return change;
  }
  // Inserted and Replaced both report Done.
  storeTemplate(store.file(FileCode::JVT), t);
  change.result = TemplateChange::Result::Done;
  return change;
}

TemplateChange removeTemplate(RecordStore& store, const std::string& name) {
  TemplateChange change;
  if (name.empty()) {
    change.result = TemplateChange::Result::NoName;
    return change;
  }
  FileSet set(store, kTemplateSet);
  if (!set.ok()) {
    change.opened = false;
    change.message = store.openFailureMessage();
    return change;
  }
  // NotFound means no record has exactly the stored form of `name`.
  change.result = deleteTemplate(store.file(FileCode::JVT), name)
                      ? TemplateChange::Result::Done
                      : TemplateChange::Result::NotFound;
  return change;
}

TemplateLoad loadTemplate(RecordStore& store, const std::string& name) {
  TemplateLoad load;
  FileSet set(store, kTemplateSet);
  if (!set.ok()) {
    load.opened = false;
    load.message = store.openFailureMessage();
    return load;
  }
  // Goes through findTemplate, so a load also accepts a name differing only in case.
  std::optional<JournalTemplateRecord> found = findTemplate(store.file(FileCode::JVT), name);
  load.result = found ? TemplateLoad::Result::Found : TemplateLoad::Result::NotFound;
  if (found) load.journalTemplate = std::move(*found);
  return load;
}

std::vector<std::string> readTemplateNames(RecordStore& store) {
  FileSet set(store, kTemplateSet);
  // A file that cannot be opened gives the same empty list as an empty file.
  if (!set.ok()) return {};
  return templateNames(store.file(FileCode::JVT));
}

}  // namespace tallymoor
