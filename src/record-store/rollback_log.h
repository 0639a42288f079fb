#pragma once
// The rollback copy of one data file: before a change overwrites bytes of the file, they are
// saved beside it in "<file>.rollback" and synced, so that after a crash or an I/O error at
// any moment the file can be put back exactly as it was. The data file itself keeps its
// inode, so its lock keeps meaning what it meant.
//
// A change of several files (one open set) is all or nothing: the first file changed is the
// primary; its log names every other file of the change (the members) and, once every file
// is synced, receives the commit record. A member's log names its primary. The primary's log
// is always deleted last, and before the members' logs only once the change is committed: so
// a member's log without its primary's belongs to a committed change.
//
// Layout: a header (magic, change id, old length, announced append, primary path, hash), then
// records, each with its own hash: saved bytes (offset, length, bytes), a member path, the
// commit mark, the end of an announced append. Every record is synced before the change it
// guards starts, so only the last record can be torn; reading stops at the first record that
// does not check out. A large run of saved bytes has no hash over its bytes, which would cost
// more than a sync: its fields are hashed, and it counts only once a seal record follows it,
// which is written after it was synced.
//
// An announced append: a change that only appends known bytes to one file names their new
// length and hash in the header, and writes them only when its set closes. Its data file then
// shows by itself whether the change is complete, so it needs no commit mark and one sync
// less: a log without records whose file is exactly that long and holds exactly those bytes
// is kept after a crash. Anything else the set changes ends the announcement first.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tallymoor {

// The bytes that a change only appends to its file: the file's length after them and their
// hash.
struct AnnouncedAppend {
  std::uint64_t newLength = 0;
  std::uint64_t hash = 0;
};

class RollbackLog {
 public:
  static std::string pathFor(const std::string& dataPath);

  // Starts the rollback copy of the data file `dataPath`, open as `dataFd` and `oldLength`
  // bytes long, for the change `changeId`. `primaryDataPath` is empty for the primary;
  // `announced` (primary only) names what the change appends. The header reaches the disk
  // with the first save; an IoError when it cannot be written.
  RollbackLog(std::string dataPath, int dataFd, std::uint64_t changeId, std::uint64_t oldLength,
              std::string primaryDataPath, const AnnouncedAppend* announced = nullptr);
  ~RollbackLog();
  RollbackLog(const RollbackLog&) = delete;
  RollbackLog& operator=(const RollbackLog&) = delete;

  const std::string& dataPath() const { return dataPath_; }
  int dataFd() const { return dataFd_; }
  std::uint64_t oldLength() const { return oldLength_; }

  // Saves the bytes of [offset, offset + length) that lie before the old length and were not
  // saved yet; they, the header and the log's directory entry are on disk when this returns,
  // so [offset, offset + length) may change then. A change outside an announced append ends
  // the announcement first.
  void save(std::uint64_t offset, std::uint64_t length);
  // The change is still the append announced at the start: it needs no commit mark.
  bool completesByItself() const { return announced_; }
  // Something besides the announced append is about to change: from now on only a commit
  // mark tells that the change is complete. On disk when this returns.
  void endAnnouncement();
  // Primary only: records a member file of the change, synced.
  void addMember(const std::string& memberDataPath);
  // Primary only: the change is complete; synced. After this, recovery keeps the change.
  void markCommitted();
  // Deletes the log of a committed change. No sync: a copy that comes back after a crash is
  // seen to belong to a committed change, and the next open drops it.
  void removeCommitted();
  // Writes the saved bytes back, cuts the data file to its old length, syncs it and deletes
  // the log.
  void restore();

 private:
  // Adds to the write buffer, which goes to the log in blocks.
  void append(const std::vector<unsigned char>& record);
  void flush();
  void sync();
  // Syncs what was written and, once, the log's directory entry.
  void makeDurable();

  std::string dataPath_;
  std::string logPath_;
  int dataFd_;
  int logFd_ = -1;
  std::uint64_t changeId_;
  std::uint64_t oldLength_;
  std::uint64_t logEnd_ = 0;  // what reached the log file; pending_ follows it
  std::vector<unsigned char> pending_;
  bool unsynced_ = false;
  bool directorySynced_ = false;
  AnnouncedAppend append_;
  bool announced_ = false;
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
