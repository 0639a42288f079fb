/*
 * Guards a whole-list save: the file is rewritten only when its fingerprint still matches the one
 * taken when it was read. The new fingerprint is computed from the written records, without
 * reading the file again.
 */
#include "record-store/record_table.h"

#include "record-store/content_hash.h"

namespace tallymoor {

std::string changedElsewhereMessage(std::string_view path) {
  // With no '/' in the path, find_last_of gives npos and npos + 1 wraps to 0, so the whole path is
  // used as the name.
  std::string name(path.substr(path.find_last_of('/') + 1));
  return name +
         " was changed by someone else since you opened it; reload and redo your changes. "
         "Nothing was saved.";
}

bool replaceRecords(RecordFile& file, const std::vector<Bytes>& records,
                    const std::optional<FileFingerprint>& loadedAs, FileFingerprint* written) {
  // The check comes before any write, so a refusal leaves the file untouched. Without loadedAs the
  // file is replaced unconditionally.
  if (loadedAs && file.fingerprint() != *loadedAs) return false;
  file.rewriteAll(records);
  if (written) {
    ContentHash hash;
    for (const Bytes& record : records) hash.add(record.data(), record.size());
    *written = {std::uint64_t{records.size()} * file.recordSize(), hash.value()};
  }
  return true;
}

}  // namespace tallymoor
