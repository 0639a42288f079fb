#pragma once
// The changes one open set makes to its record files, made all or nothing: before a file's
// bytes are first overwritten they go into its rollback copy; closing the set syncs every
// changed file and commits; abandoning it (an error ended the action) puts every file back.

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
