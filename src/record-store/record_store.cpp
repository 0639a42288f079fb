/*
 * Opens and closes the named sets of data files for the process-wide store. OpenFileSet marks each
 * requested code, opens it through a routine chosen per code and retries the whole set after a
 * pause while any file is locked elsewhere. Every record file it opens writes into the store's
 * single change set, so CloseFileSet commits the set's changes together and abandonFileSet puts
 * them all back. Reading the system parameters moves the base data and administration directories.
 */
#include "record-store/record_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <exception>
#include <memory>
#include <thread>

#include "record-store/file_system.h"
#include "record-store/system_error.h"
#include "records/byte_codec.h"

namespace tallymoor {
namespace {

constexpr std::size_t kDirectoryFieldOffset = 669;
constexpr std::size_t kDirectoryCapacity = 100;

// Creates every missing directory of `path` (which ends with '/').
void makeDirectories(const std::string& path) {
  // The search starts at 1 so the leading '/' of an absolute path yields no empty prefix: "/a/b/"
  // creates "/a" and then "/a/b". Without the trailing '/' the last directory would be skipped.
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    // A directory that exists already is no failure. Any other failure stops here, and the open
    // that follows reports it with its error code.
    if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return;  // the open reports it
  }
}

}  // namespace

// Both directories start the same; openSystemParameters replaces both with the stored directory.
RecordStore::RecordStore(std::string startDirectory) : startDirectory_(std::move(startDirectory)) {
  baseDataDirectory = startDirectory_ + "/data/";
  administrationDirectory = baseDataDirectory;
}

std::string RecordStore::inStartDirectory(std::string_view name) const {
  return startDirectory_ + "/" + std::string(name);
}

std::string RecordStore::pathOf(FileCode code) const {
  const FileEntry& entry = fileEntry(code);
  switch (entry.directory) {
    case FileDirectory::Start:
      return inStartDirectory(entry.fileName);
    case FileDirectory::BaseData:
      return baseDataDirectory + std::string(entry.fileName);
    case FileDirectory::Administration:
      return administrationDirectory + std::string(entry.fileName);
    case FileDirectory::CallerNamed:
      break;
  }
  // A CallerNamed entry has no directory of its own: its path is TextFileName as set by the
  // caller.
  return TextFileName;
}

// For example, "GLA;GLC" marks GLA, drops 4 characters, then marks GLC and stops once fewer than 3
// characters remain. Unknown codes are skipped without an error, and a trailing "GL" is never
// read.
void RecordStore::parseSet(std::string_view set) {
  // The first code is always taken; then 3 characters of code and one separator at a time.
  do {
    if (auto code = fileCodeFromText(set.substr(0, 3))) state_[index(*code)] = kStateRequested;
    set.remove_prefix(std::min<std::size_t>(4, set.size()));
  } while (set.size() > 2);
}

int RecordStore::OpenFileSet(std::string_view set) {
  // A nested open only counts a level. Its set is not parsed, so files that only it names are not
  // opened.
  if (setOpen_) {
    ++depth_;
    return kOk;
  }
  depth_ = 0;
  FileErrorText.clear();
  FileErrorCode = 0;
  setOpen_ = true;
  state_.fill(kStateNone);
  parseSet(set);

  // The first attempt starts at once and later ones pause first, so a set that stays locked costs
  // 49 pauses of 100 ms plus the opens.
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    if (attempt > 1) std::this_thread::sleep_for(std::chrono::milliseconds(kAttemptPauseMs));
    bool inUse = false;
    // The attempt stops at the first locked file; files after it in code order are not tried this
    // round.
    for (std::size_t i = 0; i < kFileCodeCount && !inUse; ++i) {
      if (state_[i] != kStateRequested) continue;
      int code;
      try {
        code = openOne(static_cast<FileCode>(i));
      } catch (...) {
        // A missing file that could not be created: nothing of the set stays open.
        closeFilesOfSet();
        throw;
      }
      if (code == 0) {
        state_[i] = kStateOpen;
      } else if (code == kSharingViolation) {
        inUse = true;
      } else {
        closeFilesOfSet();
        return kError;
      }
    }
    if (!inUse) {
      FileErrorCode = 0;
      return kOk;
    }
    closeFilesOfSet();
    // closeFilesOfSet cleared the flag; the set counts as open again for the next attempt.
    setOpen_ = true;
    for (auto& state : state_)
      if (state == kStateOpen) state = kStateRequested;
  }
  closeFilesOfSet();
  // FileErrorCode is set as well, so openFailureMessage appends the system's text for a sharing
  // violation.
  FileErrorText = "File(s) in use, try again";
  FileErrorCode = kSharingViolation;
  return kInUse;
}

int RecordStore::openOne(FileCode code) {
  switch (code) {
    case FileCode::SYS:
      return openSystemParameters();
    case FileCode::ADM:
      return openAdministrationList();
    case FileCode::HEN:
      return openHelpText();
    case FileCode::RAP:
      return openReportTemplate();
    default:
      return openRecordFile(code);
  }
}

// A missing record file is created empty, and the create's result replaces the open's in
// FileErrorCode. Joining the store's change set makes the file's writes part of the set's single
// commit or rollback.
int RecordStore::openRecordFile(FileCode code) {
  const FileEntry& entry = fileEntry(code);
  std::string path = pathOf(code);
  RecordFile& file = files_[index(code)];
  int error = file.open(path, entry.recordSize);
  FileErrorCode = error;
  if (error == kFileNotFound) error = FileErrorCode = file.create(path, entry.recordSize);
  if (error == 0) {
    file.setChangeSet(&changes_);
    file.setRecordCheck(recordCheckOf(code));
  }
  reportOpenFailure(code, error, path, file.problem());
  return error;
}

void RecordStore::reportOpenFailure(FileCode code, int error, const std::string& path,
                                    const std::string& problem) {
  // A sharing violation gets no text here because OpenFileSet retries it and writes its own
  // message. A damaged file shows only the channel's problem text.
  if (error == 0 || error == kSharingViolation) return;
  if (error == kDamagedFile) {
    FileErrorText = problem;
    return;
  }
  // Otherwise the entry's error text is followed by the number, and FLG also gets its path.
  FileErrorText = std::string(fileEntry(code).errorText) + std::to_string(error);
  if (code == FileCode::FLG) FileErrorText += " " + path;
}

int RecordStore::openSystemParameters() {
  int error = openRecordFile(FileCode::SYS);
  if (error != 0) return error;
  // The stored directory decides where the base data and administration files are.
  RecordFile& file = files_[index(FileCode::SYS)];
  // An empty parameters file keeps the default directories.
  if (file.size() == 0) return 0;
  const Bytes record = file.readAt(0);
  // The channel is put back at record 0 so the first read of the set starts at the first record.
  file.seek(0);
  const ByteReader reader(record);
  std::string directory = reader.text(kDirectoryFieldOffset, kDirectoryCapacity);
  const bool controlCharacters = std::any_of(directory.begin(), directory.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20;
  });
  // A full field of 100 characters that does not end in '/' is treated as a cut-off name and
  // refused; one that ends in '/' is accepted.
  const bool cut = directory.size() == kDirectoryCapacity && directory.back() != '/';
  if (reader.u8(kDirectoryFieldOffset) > kDirectoryCapacity || controlCharacters || cut) {
    FileErrorCode = kDamagedFile;
    FileErrorText = file.path() +
                    " is damaged: the data directory stored in the system parameters is not "
                    "a directory name";
    return kDamagedFile;
  }
  // The default is not stored, so it is not cut to the field: a start directory too deep
  // for it shows when an administration is added there, which is refused with a reason.
  if (directory.empty()) directory = startDirectory_ + "/data/";
  // A directory without its closing '/' would be used as a prefix of every file name.
  if (directory.back() != '/') directory += '/';
  administrationDirectory = directory;
  baseDataDirectory = directory;
  return 0;
}

// A missing old list returns 2 (kFileNotFound), which the caller turns into a new empty list.
int RecordStore::moveAdministrationList(const std::string& path, std::string& problem) {
  const FileEntry& entry = fileEntry(FileCode::ADM);
  std::string oldPath = inStartDirectory(entry.fileName);
  RecordFile old;
  int error = old.open(oldPath, entry.recordSize);
  if (error != 0) {
    problem = old.problem();
    return error;
  }
  // The copy is built beside its place and renamed into it whole: a crash leaves either no
  // list there (and the old one in place) or the whole list.
  const std::string building = path + ".moving";
  {
    RecordFile copy;
    if (int code = copy.create(building, entry.recordSize)) throw IoError(code, building);
    copy.rewriteAll(old.readAll());
    copy.close();
  }
  // The rename and then the directory sync put the whole new list on disk under its name before
  // the old list is removed.
  if (fileSystem().rename(building, path) != 0)
    throw IoError(errorCodeFromErrno(errno, path), path);
  if (int e = syncDirectoryOf(path)) throw IoError(errorCodeFromErrno(e, path), path);
  // The old channel is closed, releasing its lock, before its file is unlinked.
  old.close();
  if (fileSystem().unlink(oldPath) != 0) throw IoError(errorCodeFromErrno(errno, oldPath), oldPath);
  syncDirectoryOf(oldPath);
  return 0;
}

// The directories are made first so that a fresh data directory can receive the list. The order
// is: open at the new place, move from the start directory, and create empty only when both are
// missing.
int RecordStore::openAdministrationList() {
  const FileEntry& entry = fileEntry(FileCode::ADM);
  RecordFile& file = files_[index(FileCode::ADM)];
  std::string path = pathOf(FileCode::ADM);
  makeDirectories(baseDataDirectory);
  int error = file.open(path, entry.recordSize);
  std::string problem = file.problem();
  if (error == kFileNotFound) {
    error = moveAdministrationList(path, problem);
    if (error == 0) {
      error = file.open(path, entry.recordSize);
      problem = file.problem();
    }
  }
  if (error == kFileNotFound) {
    error = file.create(path, entry.recordSize);
    problem = file.problem();
  }
  FileErrorCode = error;
  if (error == 0) file.setChangeSet(&changes_);
  reportOpenFailure(FileCode::ADM, error, path, problem);
  return error;
}

int RecordStore::openHelpText() {
  std::string path = TextFileName.starts_with('/') ? TextFileName : inStartDirectory(TextFileName);
  int error = text_.open(path);
  FileErrorCode = error;
  if (error != 0)
    FileErrorText = std::string(fileEntry(FileCode::HEN).errorText) + std::to_string(error) + " " +
                    systemErrorText(error);
  return error;
}

// The template in the administration directory is used first. When that file or its path is
// missing, the same name is used as HEN resolves it.
int RecordStore::openReportTemplate() {
  int error = text_.open(administrationDirectory + TextFileName);
  if (error == kFileNotFound || error == kPathNotFound) {
    std::string path =
        TextFileName.starts_with('/') ? TextFileName : inStartDirectory(TextFileName);
    error = text_.open(path);
  }
  FileErrorCode = error;
  if (error == kFileNotFound || error == kPathNotFound)
    FileErrorText = "No report template available.(" + TextFileName + ")";
  else if (error != 0)
    FileErrorText = std::string(fileEntry(FileCode::RAP).errorText) + std::to_string(error);
  return error;
}

// Every record channel is closed, but the text channel only when its state is open. A failing
// close does not stop the others; the first failure is raised after all of them.
void RecordStore::closeFilesOfSet() {
  setOpen_ = false;
  std::exception_ptr firstFailure;
  for (FileCode code : closingOrder()) {
    std::size_t i = index(code);
    try {
      if (code == FileCode::HEN || code == FileCode::RAP) {
        if (state_[i] == kStateOpen) text_.close();
      } else {
        files_[i].close();
      }
    } catch (...) {
      if (!firstFailure) firstFailure = std::current_exception();
    }
    if (state_[i] == kStateOpen) state_[i] = kStateRequested;
  }
  if (firstFailure) std::rethrow_exception(firstFailure);
}

// The changes are committed before any file is closed. When the commit fails, everything is put
// back and closed, then the failure is raised again.
void RecordStore::CloseFileSet() {
  if (depth_ > 0) {
    --depth_;
    return;
  }
  if (!setOpen_) return;
  try {
    changes_.commit();
  } catch (...) {
    closeEverything();
    throw;
  }
  closeFilesOfSet();
  state_.fill(kStateNone);
}

// Resetting the depth makes the next OpenFileSet a real open rather than a nested one. Failures of
// the rollback or the close are swallowed, but the set is always marked closed.
void RecordStore::abandonFileSet() {
  depth_ = 0;
  if (!setOpen_) return;
  try {
    changes_.rollback();
  } catch (...) {
    // What could not be put back keeps its rollback copy for the file's next open.
  }
  try {
    closeFilesOfSet();
  } catch (...) {
    setOpen_ = false;
  }
  state_.fill(kStateNone);
}

RecordFile& RecordStore::file(FileCode code) {
  // HEN and RAP are refused here as well, since they have no record channel.
  if (!isOpen(code) || fileEntry(code).kind != FileKind::Record)
    throw IoError(kOtherErrorBase + EBADF, std::string(fileEntry(code).codeText) + " is not open");
  return files_[index(code)];
}

TextFile& RecordStore::textFile() {
  if (!isOpen(FileCode::HEN) && !isOpen(FileCode::RAP))
    throw IoError(kOtherErrorBase + EBADF, "text file is not open");
  return text_;
}

std::string RecordStore::openFailureMessage() const {
  return FileErrorText + "  " + systemErrorText(FileErrorCode);
}

namespace {
std::unique_ptr<RecordStore>& processStore() {
  static std::unique_ptr<RecordStore> store;
  return store;
}
}  // namespace

RecordStore& recordStore() {
  auto& store = processStore();
  // The store is built on first use. When getcwd fails, for example with a path longer than 4096
  // bytes, "." is used as the start directory.
  if (!store) {
    char buffer[4096];
    store = std::make_unique<RecordStore>(::getcwd(buffer, sizeof buffer) ? buffer : ".");
  }
  return *store;
}

RecordStore& resetRecordStore(const std::string& startDirectory) {
  // The previous store is destroyed, and any reference to it taken earlier no longer refers to a
  // live store.
  processStore() = std::make_unique<RecordStore>(startDirectory);
  return *processStore();
}

}  // namespace tallymoor
