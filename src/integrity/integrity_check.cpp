#include "integrity/integrity_check.h"

#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>
#include <optional>

#include "integrity/document_index.h"
#include "integrity/freeze_status_check.h"
#include "integrity/frozen_period_check.h"
#include "integrity/journal_scan.h"
#include "integrity/record_fields_check.h"
#include "record-store/file_registry.h"
#include "record-store/system_error.h"
#include "records/journal_line_record.h"

namespace tallymoor {
namespace {

constexpr std::array kCheckedFiles{FileCode::JVO, FileCode::GLA, FileCode::INV, FileCode::PAY,
                                   FileCode::FRZ, FileCode::ADS, FileCode::CUS, FileCode::SUP};
constexpr std::size_t kFileCount = kCheckedFiles.size();

std::size_t slotOf(FileCode code) {
  return static_cast<std::size_t>(std::find(kCheckedFiles.begin(), kCheckedFiles.end(), code) -
                                  kCheckedFiles.begin());
}

// The channels the checks read. A file that does not exist is no channel and counts as
// empty; a file that could not be read at all is left out of the checks that need it.
class CheckedFiles {
 public:
  RecordFile* channel(FileCode code) const { return channels_[slotOf(code)]; }
  static std::array<bool, kFileCount> allReadable() {
    std::array<bool, kFileCount> all;
    all.fill(true);
    return all;
  }
  bool readable(FileCode code) const { return readable_[slotOf(code)]; }

  // The check reads every record as it is and lists what is wrong with it, so the store's
  // own record check, which would end the check at the first damaged record, is off while
  // the channel is the check's.
  void useStoreChannel(RecordStore& store, FileCode code) {
    RecordFile& file = store.file(code);
    channels_[slotOf(code)] = &file;
    suspended_[slotOf(code)] = file.recordCheck();
    file.setRecordCheck({});
  }
  // Gives the store's channels their record checks back, before their set closes.
  void restoreRecordChecks() {
    for (std::size_t slot = 0; slot < kFileCount; ++slot)
      if (suspended_[slot].any()) channels_[slot]->setRecordCheck(suspended_[slot]);
  }

  // A file the record store refused as damaged: read what it holds (its whole records)
  // under its lock, and say what is wrong with it.
  void openDamaged(RecordStore& store, FileCode code, const std::string& problem,
                   FaultList& faults) {
    const std::size_t slot = slotOf(code);
    const std::string path = store.pathOf(code);
    const std::size_t recordSize = fileEntry(code).recordSize;
    const std::string fileName(fileEntry(code).fileName);
    if (readOnly_[slot].openForReading(path, recordSize) != 0) {
      readable_[slot] = false;
      faults.add(fault_kind::kDamagedFile, fileName,
                 problem + "; the file was left out of the check.");
      return;
    }
    channels_[slot] = &readOnly_[slot];
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    if (code == FileCode::JVO && !error && bytes % recordSize != 0) {
      const std::size_t whole = readOnly_[slot].size();
      faults.add(fault_kind::kJournalSize, fileName + " record " + std::to_string(whole + 1),
                 "The journal holds " + std::to_string(bytes) +
                     " bytes, which is no whole number of lines of " + std::to_string(recordSize) +
                     " bytes: its last line is cut short after " +
                     std::to_string(bytes % recordSize) + " bytes.");
      return;
    }
    faults.add(fault_kind::kDamagedFile, fileName, problem + ".");
  }

 private:
  std::array<RecordFile*, kFileCount> channels_{};
  std::array<bool, kFileCount> readable_ = allReadable();
  std::array<RecordFile, kFileCount> readOnly_;
  std::array<RecordCheck, kFileCount> suspended_{};
};

std::string setText(const std::vector<FileCode>& codes) {
  std::string text;
  for (FileCode code : codes) {
    if (!text.empty()) text += ';';
    text += fileEntry(code).codeText;
  }
  return text;
}

void runChecks(const CheckedFiles& files, const AdminSettingsRecord& settings, FaultList& faults) {
  std::optional<AccountNumbers> accounts;
  if (files.readable(FileCode::GLA))
    accounts = files.channel(FileCode::GLA) ? readAccountNumbers(*files.channel(FileCode::GLA))
                                            : AccountNumbers{};
  DocumentIndex documents;
  if (files.readable(FileCode::INV)) documents.loadInvoices(files.channel(FileCode::INV));
  if (files.readable(FileCode::PAY)) documents.loadPayments(files.channel(FileCode::PAY));
  // Without the journal nothing can be said about the documents' vouchers.
  if (files.readable(FileCode::JVO)) {
    if (RecordFile* journal = files.channel(FileCode::JVO))
      scanJournal(*journal, accounts ? &*accounts : nullptr, documents, faults);
    documents.checkAgainstJournal(faults);
  }
  if (files.readable(FileCode::FRZ)) {
    checkFreezeFile(files.channel(FileCode::FRZ), settings, faults);
    if (files.readable(FileCode::JVO))
      if (RecordFile* journal = files.channel(FileCode::JVO))
        checkFrozenPeriods(files.channel(FileCode::FRZ), *journal, faults);
  }
  for (FileCode code : kCheckedFiles)
    if (RecordFile* file = files.channel(code); file && files.readable(code))
      checkRecordFields(code, *file, faults);
}

}  // namespace

IntegrityReport checkIntegrity(RecordStore& store, const AdminSettingsRecord& settings) {
  IntegrityReport report;
  FaultList faults;
  CheckedFiles files;
  // Only the files that exist are opened: an open creates a missing file, and the check
  // writes nothing.
  std::vector<FileCode> inSet;
  for (FileCode code : kCheckedFiles) {
    std::error_code error;
    if (std::filesystem::exists(store.pathOf(code), error)) inSet.push_back(code);
  }
  auto notOpened = [&](std::string message) {
    report.opened = false;
    report.message = std::move(message);
    return report;
  };
  std::optional<FileSet> set;
  while (!inSet.empty()) {
    set.emplace(store, setText(inSet));
    if (set->ok()) break;
    set.reset();
    if (store.FileErrorCode != kDamagedFile) return notOpened(store.openFailureMessage());
    // The set opens again without the damaged file, which is read on its own.
    const std::string problem = store.FileErrorText;
    const auto damaged = std::find_if(inSet.begin(), inSet.end(), [&](FileCode code) {
      return problem.starts_with(store.pathOf(code));
    });
    if (damaged == inSet.end()) return notOpened(store.openFailureMessage());
    files.openDamaged(store, *damaged, problem, faults);
    inSet.erase(damaged);
  }
  for (FileCode code : inSet) {
    // Inside a set opened by the caller, only what that set holds is open.
    if (!store.isOpen(code))
      return notOpened("The integrity check needs " + std::string(fileEntry(code).fileName) +
                       ", which the open set does not hold.");
    files.useStoreChannel(store, code);
  }
  try {
    runChecks(files, settings, faults);
  } catch (const std::exception& e) {
    // A read that failed after the open: what was found so far stands, with the failure.
    faults.add(fault_kind::kDamagedFile, "", e.what());
  }
  files.restoreRecordChecks();
  report.faults = faults.faults();
  return report;
}

}  // namespace tallymoor
