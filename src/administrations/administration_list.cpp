#include "administrations/administration_list.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "administrations/administration_directory.h"
#include "record-store/system_error.h"

namespace tallymoor {
namespace {

std::string cut(std::string_view text, std::size_t length) {
  return std::string(text.substr(0, length));
}

// The base data directory exists already once "ADM" is open; it is made again only when
// something removed it meanwhile.
void ensureBaseDataDirectory(const std::string& base) {
  std::error_code error;
  std::filesystem::create_directories(base, error);
  if (error) throw IoError(errorCodeFromErrno(error.value(), base), base);
}

// Makes the one directory `code` below `base`; an existing directory stays as it is. True
// when this call made it.
bool ensureAdministrationDirectory(const std::string& base, const std::string& code) {
  const std::string path = base + code;
  if (::mkdir(path.c_str(), 0777) == 0) return true;
  const int error = errno;
  std::error_code ignored;
  if (error == EEXIST && std::filesystem::is_directory(path, ignored)) return false;
  throw IoError(errorCodeFromErrno(error, path), path);
}

// Removes the directories a failed save made; they are empty still. One that cannot go is
// left: an empty directory without a list entry is harmless, and a later save keeps it.
void removeMadeDirectories(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) ::rmdir(path.c_str());
}

}  // namespace

AdministrationRow administrationRowFromRecord(const AdministrationRecord& record) {
  return {record.code, record.name, record.memo, record.creator, record.creationStamp};
}

AdministrationList loadAdministrations(RecordStore& store) {
  AdministrationList result;
  FileSet set(store, kAdministrationFileSet);
  if (!set.ok()) {
    result.opened = false;
    result.message = store.openFailureMessage();
    return result;
  }
  for (const AdministrationRecord& record :
       readRecords<AdministrationRecord>(store.file(FileCode::ADM), &result.fingerprint))
    result.rows.push_back(administrationRowFromRecord(record));
  return result;
}

std::string storedAdministrationCode(std::string_view typed) {
  return cut(typed, kAdministrationCodeLength);
}

bool isUsableDirectoryName(std::string_view code) {
  return !code.empty() && code != "." && code != ".." &&
         code.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::string unusableCodeMessage(std::string_view code) {
  std::string shown(code);
  std::replace(shown.begin(), shown.end(), '\0', '?');
  return "The short name \"" + shown +
         "\" cannot be the name of the administration's directory: it must not be empty, "
         "\".\" or \"..\", nor contain \"/\" or a NUL character.";
}

NewAdministrationCheck checkNewAdministration(const std::vector<std::string>& codes,
                                              std::string_view typed) {
  const std::string code = storedAdministrationCode(typed);
  if (code.empty()) return NewAdministrationCheck::CodeMissing;
  if (!isUsableDirectoryName(code)) return NewAdministrationCheck::UnusableCode;
  if (std::find(codes.begin(), codes.end(), code) != codes.end())
    return NewAdministrationCheck::Duplicate;
  return NewAdministrationCheck::Valid;
}

AdministrationSave saveAdministrations(RecordStore& store,
                                       const std::vector<AdministrationRow>& rows,
                                       std::string_view creator, const Clock& clock,
                                       const std::optional<FileFingerprint>& loadedAs) {
  const std::string now = clock.timestamp();
  AdministrationSave result;
  result.rows.reserve(rows.size());
  bool anyNew = false;
  for (const AdministrationRow& row : rows) {
    AdministrationRow& saved = result.rows.emplace_back();
    saved.code = storedAdministrationCode(row.code);
    saved.name = cut(row.name, kAdministrationNameLength);
    saved.memo = cut(row.memo, kAdministrationMemoLength);
    if (!row.creator.empty()) {
      saved.creator = row.creator;
      saved.creationStamp = row.creationStamp;
      continue;
    }
    // A new entry: its code is about to become a directory name.
    if (std::string problem = administrationDirectoryProblem(store.baseDataDirectory, saved.code);
        !problem.empty()) {
      result.refused = true;
      result.message = std::move(problem);
      result.rows.clear();
      return result;
    }
    saved.creator = cut(creator, kAdministrationCreatorLength);
    saved.creationStamp = cut(now, kAdministrationStampLength);
    anyNew = true;
  }

  FileSet set(store, kAdministrationFileSet);
  if (!set.ok()) {
    result.opened = false;
    result.message = store.openFailureMessage();
    result.rows.clear();
    return result;
  }
  RecordFile& file = store.file(FileCode::ADM);
  if (loadedAs && file.fingerprint() != *loadedAs) {
    result.changedElsewhere = true;
    result.message = changedElsewhereMessage(file.path());
    result.rows.clear();
    return result;
  }
  // Every directory before the list names it, so no entry ever lacks its directory, even
  // after a crash; a save that fails after all removes the directories it made.
  std::vector<std::string> made;
  try {
    if (anyNew) ensureBaseDataDirectory(store.baseDataDirectory);
    std::vector<Bytes> records;
    records.reserve(result.rows.size());
    for (std::size_t i = 0; i < result.rows.size(); ++i) {
      const AdministrationRow& saved = result.rows[i];
      if (rows[i].creator.empty() &&
          ensureAdministrationDirectory(store.baseDataDirectory, saved.code))
        made.push_back(store.baseDataDirectory + saved.code);
      records.push_back(AdministrationRecord{saved.code, saved.name, saved.memo, saved.creator,
                                             saved.creationStamp}
                            .encode());
    }
    replaceRecords(file, records, std::nullopt, &result.fingerprint);
    set.close();  // the commit: the list is on disk only now
  } catch (...) {
    removeMadeDirectories(made);
    throw;
  }
  return result;
}

}  // namespace tallymoor
