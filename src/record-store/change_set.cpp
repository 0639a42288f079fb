#include "record-store/change_set.h"

#include <unistd.h>

#include <chrono>
#include <random>

#include "record-store/content_hash.h"
#include "record-store/file_system.h"
#include "record-store/system_error.h"

namespace tallymoor {
namespace {
// Unique among the copies of the program: a copy started by fork shares its parent's
// generator state, so the process id and the time go into every id.
std::uint64_t newChangeId() {
  static std::mt19937_64 generator{std::random_device{}()};
  const auto now =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return (generator() ^ (std::uint64_t(::getpid()) << 40) ^ now) | 1;  // never 0
}
}  // namespace

ChangeSet::~ChangeSet() {
  try {
    if (!logs_.empty()) rollback();
  } catch (...) {
    // The rollback copies stay; the next open of each file applies them.
  }
}

RollbackLog* ChangeSet::logOf(int fd) const {
  for (const auto& log : logs_)
    if (log->dataFd() == fd) return log.get();
  return nullptr;
}

bool ChangeSet::changes(int fd) const { return logOf(fd) != nullptr; }

void ChangeSet::beforeChange(const std::string& path, int fd, std::uint64_t currentLength,
                             std::uint64_t offset, std::uint64_t length) {
  writeHeldBack();
  RollbackLog* log = logOf(fd);
  if (!log) {
    if (logs_.empty()) {
      changeId_ = newChangeId();
      logs_.push_back(std::make_unique<RollbackLog>(path, fd, changeId_, currentLength, ""));
    } else {
      logs_.front()->addMember(path);
      logs_.push_back(std::make_unique<RollbackLog>(path, fd, changeId_, currentLength,
                                                    logs_.front()->dataPath()));
    }
    log = logs_.back().get();
  }
  log->save(offset, length);
}

void ChangeSet::append(const std::string& path, int fd, std::uint64_t currentLength,
                       std::vector<std::uint8_t> bytes) {
  if (bytes.empty()) return;
  if (!logs_.empty()) {
    beforeChange(path, fd, currentLength, currentLength, bytes.size());
    writeAppend(fd, path, currentLength, bytes);
    return;
  }
  changeId_ = newChangeId();
  const AnnouncedAppend announced{currentLength + bytes.size(), hashOf(bytes.data(), bytes.size())};
  logs_.push_back(
      std::make_unique<RollbackLog>(path, fd, changeId_, currentLength, "", &announced));
  // Only the old length needs saving: nothing before it changes.
  logs_.back()->save(currentLength, bytes.size());
  heldBack_ = HeldBackAppend{path, fd, currentLength, std::move(bytes)};
}

void ChangeSet::writeAppend(int fd, const std::string& path, std::uint64_t offset,
                            const std::vector<std::uint8_t>& bytes) {
  if (int e = writeFully(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset)))
    throw IoError(errorCodeFromErrno(e, path), path);
}

void ChangeSet::writeHeldBack() {
  if (!heldBack_) return;
  // Once the set changes more than the append, the file showing the append whole no longer
  // means that the set completed.
  logs_.front()->endAnnouncement();
  HeldBackAppend append = std::move(*heldBack_);
  heldBack_.reset();
  writeAppend(append.fd, append.path, append.offset, append.bytes);
}

void ChangeSet::commit() {
  if (logs_.empty()) return;
  try {
    if (heldBack_) {
      // The set's only change: its bytes go out now, and the file's sync below is the
      // commit point (the file then shows the append whole, which the next open keeps).
      HeldBackAppend append = std::move(*heldBack_);
      heldBack_.reset();
      writeAppend(append.fd, append.path, append.offset, append.bytes);
    }
    for (const auto& log : logs_)
      if (int e = syncFile(log->dataFd()))
        throw IoError(errorCodeFromErrno(e, log->dataPath()), log->dataPath());
    // The commit point: from here on the next open keeps the change.
    if (!logs_.front()->completesByItself()) logs_.front()->markCommitted();
  } catch (...) {
    rollback();
    throw;
  }
  // Tidying up, without syncs: a copy that comes back after a crash belongs to a committed
  // change, which the next open sees (the primary's commit mark or announced append, or a
  // member's copy whose primary's copy is gone) and keeps. What cannot be deleted now is
  // deleted by the file's next open.
  try {
    // Members first: then only a crash that loses some of these deletions leaves a member's
    // copy without its primary's.
    for (std::size_t i = logs_.size(); i-- > 0;) logs_[i]->removeCommitted();
  } catch (...) {
  }
  logs_.clear();
}

void ChangeSet::rollback() {
  heldBack_.reset();  // never written
  std::exception_ptr failure;
  // Members first, the primary last: while the primary's copy exists the change can still
  // be found and put back.
  for (std::size_t i = logs_.size(); i-- > 0;) {
    try {
      logs_[i]->restore();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  logs_.clear();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace tallymoor
