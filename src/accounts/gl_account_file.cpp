/*
 * Reads and rewrites the whole GL account file, each call opening the "GLA" set itself and
 * reporting an open failure through opened and message. The read returns a fingerprint of the file
 * as read. The rewrite passes that fingerprint to replaceRecords, so a file saved elsewhere in
 * between is refused and left unwritten.
 */
#include "accounts/gl_account_file.h"

namespace tallymoor {

AccountList readAllAccounts(RecordStore& store) {
  AccountList result;
  FileSet set(store, kAccountFileSet);
  if (!set.ok()) {
    result.opened = false;
    result.message = store.openFailureMessage();
    return result;
  }
  result.accounts = readRecords<GlAccountRecord>(store.file(FileCode::GLA), &result.fingerprint);
  return result;
}

ListSave rewriteAllAccounts(RecordStore& store, const std::vector<GlAccountRecord>& accounts,
                            const std::optional<FileFingerprint>& loadedAs) {
  // Every account is encoded before the set opens, so the file is held open only for the replace.
  std::vector<Bytes> records;
  records.reserve(accounts.size());
  for (const GlAccountRecord& account : accounts) records.push_back(account.encode());

  ListSave result;
  FileSet set(store, kAccountFileSet);
  if (!set.ok()) {
    result.opened = false;
    result.message = store.openFailureMessage();
    return result;
  }
  RecordFile& file = store.file(FileCode::GLA);
  if (!replaceRecords(file, records, loadedAs, &result.fingerprint)) {
    result.changedElsewhere = true;
    result.message = changedElsewhereMessage(file.path());
  }
  return result;
}

}  // namespace tallymoor
