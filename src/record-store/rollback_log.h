#pragma once
// The rollback copy of one data file: before a change overwrites bytes of the file, they are
// saved beside it in "<file>.rollback" and synced, so that after a crash or an I/O error at
// any moment the file can be put back exactly as it was. The data file itself keeps its
// inode, so its lock keeps meaning what it meant.
//
// A change of several files (one open set) is all or nothing: the first file changed is the
// primary; its log names every other file of the change (the members) and, once every file
// is synced, receives the commit record. A member's log names its primary.
//
// Layout: a header (magic, change id, old length, role, primary path, hash), then records,
// each with its own hash: saved bytes (offset, length, bytes), a member path, the commit
// mark. Every record is synced before the change it guards starts, so only the last record
// can be torn; reading stops at the first record that does not check out.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tallymoor {

class RollbackLog {
 public:
  static std::string pathFor(const std::string& dataPath);

  // Starts the rollback copy of the data file `dataPath`, open as `dataFd` and `oldLength`
  // bytes long, for the change `changeId`. `primaryDataPath` is empty for the primary. The
  // header and the log's directory entry are on disk when this returns; an IoError otherwise.
  RollbackLog(std::string dataPath, int dataFd, std::uint64_t changeId, std::uint64_t oldLength,
              std::string primaryDataPath);
  ~RollbackLog();
  RollbackLog(const RollbackLog&) = delete;
  RollbackLog& operator=(const RollbackLog&) = delete;

  const std::string& dataPath() const { return dataPath_; }
  int dataFd() const { return dataFd_; }
  std::uint64_t oldLength() const { return oldLength_; }

  // Saves the bytes of [offset, offset + length) that lie before the old length and were not
  // saved yet; they are on disk when this returns.
  void save(std::uint64_t offset, std::uint64_t length);
  // Primary only: records a member file of the change, synced.
  void addMember(const std::string& memberDataPath);
  // Primary only: the change is complete; synced. After this, recovery keeps the change.
  void markCommitted();
  // Deletes the log; `durably`: and syncs its directory, so that it cannot come back.
  void remove(bool durably);
  // Writes the saved bytes back, cuts the data file to its old length, syncs it and deletes
  // the log.
  void restore();

 private:
  void append(const std::vector<unsigned char>& record);
  void sync();

  std::string dataPath_;
  std::string logPath_;
  int dataFd_;
  int logFd_ = -1;
  std::uint64_t changeId_;
  std::uint64_t oldLength_;
  std::uint64_t logEnd_ = 0;
  // Saved ranges of the data file: start -> end.
  std::map<std::uint64_t, std::uint64_t> saved_;
};

// What an open found beside a data file, resolved under the file's lock.
struct RollbackRecovery {
  int code = 0;         // 0, kSharingViolation (a member file is in use), or kDamagedFile
  std::string problem;  // with kDamagedFile: what is wrong
  bool restored = false;
};

// Resolves a rollback copy beside `dataPath` (open as `dataFd` and locked by the caller): a
// torn copy is deleted; otherwise the whole change it belongs to is put back, or, when its
// primary holds the commit mark, kept, every member file under its own lock. Nothing to do
// when there is no rollback copy.
RollbackRecovery recoverRollback(const std::string& dataPath, int dataFd);

}  // namespace tallymoor
