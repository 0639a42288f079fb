#pragma once
// The changes one open set makes to its record files, made all or nothing: before a file's
// bytes are first overwritten they go into its rollback copy; closing the set syncs every
// changed file and commits; abandoning it (an error ended the action) puts every file back.

#include <cstdint>
#include <memory>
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

  std::uint64_t changeId_ = 0;
  // In the order the files were first changed: the first is the primary.
  std::vector<std::unique_ptr<RollbackLog>> logs_;
};

}  // namespace tallymoor
