#pragma once
// A file system for tests that cuts the power at a chosen call (for use in a forked child):
// what was not synced may be lost. It remembers, for every file, its content as of its last
// sync, and every name created or removed since its directory's last sync; at the cut it
// throws away the unsynced writes of some files and some of the unsynced name changes, chosen
// by a bit mask, and ends the process. A file's unsynced writes are all kept, all lost, or
// (torn) only the first half of them kept.
// Syncs themselves do nothing on the real disk: durability is what this file system says.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "record-store/file_system.h"

namespace tallymoor::testing {

class PowerLossFileSystem : public PosixFileSystem {
 public:
  // The power goes at call number `cutAt` (counted from 1, like FaultyFileSystem's calls);
  // bit i of `lose` loses the i-th unsynced change: the files with unsynced writes first, in
  // path order, then the unsynced name changes, in the order they were made. The process
  // then ends with kCutExit + the number of unsynced changes.
  static constexpr int kCutExit = 100;
  // `torn`: instead, every file with unsynced writes keeps only the first half of them, and
  // `lose` other than 0 loses every unsynced name change.
  PowerLossFileSystem(std::size_t cutAt, std::uint32_t lose, bool torn = false)
      : cutAt_(cutAt), lose_(lose), torn_(torn) {}

  int open(const std::string& path, int flags, mode_t mode) override {
    const bool existed = ::access(path.c_str(), F_OK) == 0;
    step((flags & O_TRUNC) || (!existed && (flags & O_CREAT)));
    if (existed && (flags & O_TRUNC)) {
      keepDurable(path);
      writes_[path].push_back({0, {}, true});
    }
    int fd = PosixFileSystem::open(path, flags, mode);
    if (fd < 0) return fd;
    paths_[fd] = path;
    if (flags & O_DIRECTORY) directories_.insert(fd);
    if (!existed && (flags & O_CREAT)) {
      names_.push_back({true, path, {}});
      durable_[path] = "";
    }
    return fd;
  }
  int close(int fd) override {
    paths_.erase(fd);
    directories_.erase(fd);
    return PosixFileSystem::close(fd);
  }
  ssize_t pread(int fd, void* buffer, std::size_t count, off_t offset) override {
    step(false);
    return PosixFileSystem::pread(fd, buffer, count, offset);
  }
  ssize_t pwrite(int fd, const void* buffer, std::size_t count, off_t offset) override {
    step(true);
    keepDurable(paths_[fd]);
    ssize_t written = PosixFileSystem::pwrite(fd, buffer, count, offset);
    if (written > 0)
      writes_[paths_[fd]].push_back(
          {offset, std::string(static_cast<const char*>(buffer), static_cast<std::size_t>(written)),
           false});
    return written;
  }
  int fsync(int fd) override {
    step(true);
    if (directories_.contains(fd))
      std::erase_if(
          names_, [&](const NameChange& change) { return directoryOf(change.path) == paths_[fd]; });
    else {
      durable_.erase(paths_[fd]);
      writes_.erase(paths_[fd]);
    }
    return 0;
  }
  int ftruncate(int fd, off_t length) override {
    step(true);
    keepDurable(paths_[fd]);
    writes_[paths_[fd]].push_back({length, {}, true});
    return PosixFileSystem::ftruncate(fd, length);
  }
  int rename(const std::string& from, const std::string& to) override {
    step(true);
    return PosixFileSystem::rename(from, to);
  }
  int unlink(const std::string& path) override {
    step(true);
    auto known = durable_.find(path);
    const std::string content = known != durable_.end() ? known->second : contentOf(path);
    int result = PosixFileSystem::unlink(path);
    if (result == 0) {
      if (known != durable_.end()) durable_.erase(known);
      writes_.erase(path);
      names_.push_back({false, path, content});
    }
    return result;
  }

  // For each call so far, whether it may have changed the disk (a read does not, so the
  // power cut before the call after it finds the same disk).
  const std::vector<bool>& changingCalls() const { return changing_; }

  // Cuts the power now.
  [[noreturn]] void cut() {
    std::size_t item = 0;
    for (const auto& [path, content] : durable_) {
      if (!lost(item++) || ::access(path.c_str(), F_OK) != 0) continue;
      setContent(path, content);
      if (torn_) {
        const auto& writes = writes_[path];
        for (std::size_t i = 0; i < writes.size() / 2; ++i) redo(path, writes[i]);
      }
    }
    std::vector<const NameChange*> undone;
    for (const NameChange& change : names_)
      if (lost(item++)) undone.push_back(&change);
    for (auto change = undone.rbegin(); change != undone.rend(); ++change) {
      if ((*change)->created)
        ::unlink((*change)->path.c_str());
      else
        setContent((*change)->path, (*change)->content);
    }
    ::_exit(kCutExit + static_cast<int>(item));
  }

 private:
  struct Write {
    off_t offset;  // or the new length of a cut
    std::string bytes;
    bool cut;
  };
  struct NameChange {
    bool created;  // or removed
    std::string path;
    std::string content;  // a removed file's durable content
  };

  void step(bool changes) {
    if (++calls_ == cutAt_) cut();
    changing_.push_back(changes);
  }
  bool lost(std::size_t item) const {
    if (torn_) return item < durable_.size() || lose_ != 0;
    return item < 32 && (lose_ >> item) & 1u;
  }
  static std::string directoryOf(const std::string& path) {
    return path.substr(0, path.find_last_of('/') + 1);
  }
  static std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void setContent(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
  }
  static void redo(const std::string& path, const Write& write) {
    if (write.cut) {
      (void)::truncate(path.c_str(), write.offset);
      return;
    }
    int fd = ::open(path.c_str(), O_WRONLY);
    (void)::pwrite(fd, write.bytes.data(), write.bytes.size(), write.offset);
    ::close(fd);
  }
  // Before the first unsynced change of `path`: its content now is what a cut leaves.
  void keepDurable(const std::string& path) {
    if (!durable_.contains(path)) durable_[path] = contentOf(path);
  }

  std::size_t cutAt_;
  std::uint32_t lose_;
  bool torn_;
  std::size_t calls_ = 0;
  std::vector<bool> changing_;
  std::map<int, std::string> paths_;
  std::set<int> directories_;
  std::map<std::string, std::string> durable_;        // files with unsynced changes
  std::map<std::string, std::vector<Write>> writes_;  // unsynced, in order
  std::vector<NameChange> names_;                     // not synced yet
};

}  // namespace tallymoor::testing
