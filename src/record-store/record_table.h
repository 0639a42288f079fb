#pragma once
// A record file that a form edits as a whole list: read whole with its fingerprint, written
// back whole only when no other copy of the program changed it since it was read.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record-store/record_file.h"

namespace tallymoor {

// How a routine that opens its own set ended. When the open failed, `message` holds what
// the caller shows and nothing was read or written; `changedElsewhere` says that a save
// was refused because another copy changed the file since the list was read.
struct FileOutcome {
  bool opened = true;
  bool changedElsewhere = false;
  std::string message;
  bool ok() const { return opened && !changedElsewhere; }
};

// A whole-list save; `fingerprint` is the file's after it, for the next save to compare.
struct ListSave : FileOutcome {
  FileFingerprint fingerprint;
};

// The refusal of a save over a file that another copy changed meanwhile.
std::string changedElsewhereMessage(std::string_view path);

// Every record of the open file, decoded; `fingerprint` receives the file's.
template <typename Record>
std::vector<Record> readRecords(RecordFile& file, FileFingerprint* fingerprint) {
  std::vector<Record> records;
  for (const Bytes& bytes : file.readAll(fingerprint)) records.push_back(Record::decode(bytes));
  return records;
}

// Replaces the whole open file by `records` (crash-safe, as every change) unless it differs
// from `loadedAs`, the fingerprint it had when the list was read (none: a list that was not
// read from the file). Returns false and writes nothing when it differs; `written` receives
// the fingerprint of the new contents.
bool replaceRecords(RecordFile& file, const std::vector<Bytes>& records,
                    const std::optional<FileFingerprint>& loadedAs,
                    FileFingerprint* written = nullptr);

}  // namespace tallymoor
