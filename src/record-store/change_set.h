#pragma once
// The changes one open set makes to its record files, made all or nothing: before a file's
// bytes are first overwritten they go into its rollback copy; closing the set syncs every
// changed file and commits; abandoning it (an error ended the action) puts every file back.
//
// The syncs, and why none can go (a crash may keep any unsynced write and lose any other):
// - A set that only appends to one file (a voucher added after the last one) syncs 3 times.
//   1. The rollback copy with the old length, before the file grows: otherwise a crash could
//      keep some of the new records and no copy that says where they begin.
//   2. The copy's directory: a new file's name is not on the disk with its bytes.
//   3. The data file, at the close: the save is on disk when it returns. This is the commit
//      point too: the file then holds the announced bytes whole, which the next open keeps,
//      so no commit mark is needed (the bytes are written only at the close, so the file
//      cannot show them whole while the set might still change more).
// - A set that moves or overwrites bytes (an insert or removal in the middle, a rewrite) syncs
//   the copy with the saved bytes and its directory as above, plus, for large runs, once more
//   to seal them (hashing hundreds of megabytes costs more than a sync); then every changed
//   file; then the commit mark, without which a copy that a crash brings back would undo a
//   save that had returned. Each further file of the set adds its copy (with the member
//   record in the first file's copy) and its own sync.
// - Deleting the copies after the commit needs no sync: a copy that comes back is seen to
//   belong to a committed change.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "record-store/rollback_log.h"

namespace tallymoor {

class ChangeSet {
 public:
  ChangeSet() = default;
  ChangeSet(const ChangeSet&) = delete;
  ChangeSet& operator=(const ChangeSet&) = delete;
  ~ChangeSet();

  // Called before bytes [offset, offset + length) of the file open as `fd` change; `length`
  // is the file's length before its first change in this set.
  void beforeChange(const std::string& path, int fd, std::uint64_t currentLength,
                    std::uint64_t offset, std::uint64_t length);
  // Appends `bytes` to the file open as `fd`, `currentLength` bytes long. As the first change
  // of the set it is announced and its bytes are held back until the set commits or changes
  // anything else, so that it needs no commit mark; otherwise it is written at once.
  void append(const std::string& path, int fd, std::uint64_t currentLength,
              std::vector<std::uint8_t> bytes);
  // Writes an append held back for the file open as `fd`: before that file is read.
  void writeHeldBack(int fd) {
    if (heldBack_ && heldBack_->fd == fd) writeHeldBack();
  }
  bool changes(int fd) const;
  bool empty() const { return logs_.empty(); }

  // Syncs every changed file, then commits; on a failure puts every file back and raises
  // the failure.
  void commit();
  // Puts every changed file back as it was when the set opened. Raises the first failure
  // after trying every file; a file that could not be put back keeps its rollback copy,
  // which its next open applies.
  void rollback();

 private:
  RollbackLog* logOf(int fd) const;
  // Ends the announcement of the held-back append and writes it.
  void writeHeldBack();
  void writeAppend(int fd, const std::string& path, std::uint64_t offset,
                   const std::vector<std::uint8_t>& bytes);

  struct HeldBackAppend {
    std::string path;
    int fd;
    std::uint64_t offset;
    std::vector<std::uint8_t> bytes;
  };

  std::uint64_t changeId_ = 0;
  // In the order the files were first changed: the first is the primary.
  std::vector<std::unique_ptr<RollbackLog>> logs_;
  std::optional<HeldBackAppend> heldBack_;
};

}  // namespace tallymoor
