/*
 * Loads the category file into maintenance rows, writes the rows back whole, and tests whether any
 * GL account names a category. The fingerprint a load returns is meant to go back into the save,
 * which refuses the write when the file has changed since. The use test reads the accounts through
 * readAllAccounts, so inside an already open set it only nests.
 */
#include "accounts/gl_category_file.h"

#include <algorithm>
#include <optional>

#include "accounts/gl_account_file.h"

namespace tallymoor {

CategoryList loadCategories(RecordStore& store) {
  CategoryList result;
  // The main menu opens the set before it shows the form; the load takes it over.
  std::optional<FileSet> set;
  // A set the caller already opened is adopted rather than opened again, and closes when set goes
  // out of scope.
  if (store.isSetOpen())
    set.emplace(store, FileSet::Adopt{});
  else
    set.emplace(store, kCategoryFileSet);
  if (!set->ok()) {
    result.opened = false;
    result.message = store.openFailureMessage();
    return result;
  }
  for (const GlCategoryRecord& record :
       readRecords<GlCategoryRecord>(store.file(FileCode::GLC), &result.fingerprint))
    result.rows.push_back(categoryRowFromRecord(record));
  return result;
}

ListSave saveCategories(RecordStore& store, const std::vector<GlCategoryRow>& rows,
                        std::string_view user, const Clock& clock,
                        const std::optional<FileFingerprint>& loadedAs) {
  std::vector<Bytes> records;
  records.reserve(rows.size());
  // The clock is read once, before the loop, so every record of one save carries the same
  // timestamp.
  for (const GlCategoryRecord& record : categoryRecordsFromRows(rows, user, clock.timestamp()))
    records.push_back(record.encode());

  ListSave result;
  FileSet set(store, kCategoryFileSet);
  if (!set.ok()) {
    result.opened = false;
    result.message = store.openFailureMessage();
    return result;
  }
  RecordFile& file = store.file(FileCode::GLC);
  if (!replaceRecords(file, records, loadedAs, &result.fingerprint)) {
    result.changedElsewhere = true;
    result.message = changedElsewhereMessage(file.path());
  }
  return result;
}

CategoryUse findCategoryUse(RecordStore& store, std::string_view name) {
  CategoryUse result;
  // An empty name returns at once with inUse false, without opening any file.
  if (name.empty()) return result;
  AccountList list = readAllAccounts(store);
  // An account file that cannot be opened passes its message on; otherwise any_of stops at the
  // first account whose category equals name.
  if (!list.opened) {
    result.opened = false;
    result.message = std::move(list.message);
    return result;
  }
  result.inUse =
      std::any_of(list.accounts.begin(), list.accounts.end(),
                  [&](const GlAccountRecord& account) { return account.category == name; });
  return result;
}

}  // namespace tallymoor
