#include "record-store/rollback_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "record-store/content_hash.h"
#include "record-store/file_system.h"
#include "record-store/system_error.h"

namespace tallymoor {
namespace {

constexpr char kMagic[8] = {'T', 'M', 'R', 'B', 'L', 'O', 'G', '2'};
constexpr unsigned char kSavedBytes = 'D';
constexpr unsigned char kMember = 'M';
constexpr unsigned char kCommitted = 'C';
constexpr unsigned char kAppendEnded = 'E';
constexpr unsigned char kBulkBytes = 'B';
constexpr unsigned char kBulkSealed = 'S';
// Magic, change id, old length, announced new length and hash, length of the primary path.
constexpr std::size_t kHeaderFields = 8 + 8 + 8 + 8 + 8 + 4;
constexpr std::size_t kCopyBlock = 1 << 20;
// From this size on, saved bytes are not hashed (which would cost more than a sync) but sealed:
// once they are synced, a small record says so.
constexpr std::uint64_t kBulkFrom = kCopyBlock;
constexpr std::uint32_t kLongestPath = 4096;

using Bytes = std::vector<unsigned char>;

void putU64(Bytes& out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}
void putU32(Bytes& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}
std::uint64_t getU64(const unsigned char* in) {
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value |= std::uint64_t{in[i]} << (8 * i);
  return value;
}
std::uint32_t getU32(const unsigned char* in) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= std::uint32_t{in[i]} << (8 * i);
  return value;
}
void sealWithHash(Bytes& record) { putU64(record, hashOf(record.data(), record.size())); }

[[noreturn]] void fail(int error, const std::string& path) {
  throw IoError(errorCodeFromErrno(error, path), path);
}

// A rollback copy as read back from the disk.
struct ParsedLog {
  bool whole = false;  // the header checks out
  std::uint64_t changeId = 0;
  std::uint64_t oldLength = 0;
  AnnouncedAppend announced;    // newLength > oldLength: an append was announced
  bool hasRecords = false;      // anything after the header
  std::string primaryDataPath;  // empty: this log is the primary
  struct Saved {
    std::uint64_t offset;
    std::uint64_t length;
    std::uint64_t at;  // where the bytes lie in the log
  };
  std::vector<Saved> saved;
  std::vector<std::string> members;
  bool committed = false;
};

// Reads a log; stops at the first record that does not check out (the torn last one).
// Returns the errno of a read that failed.
int parseLog(int fd, ParsedLog& log) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  const auto size = static_cast<std::uint64_t>(st.st_size);
  Bytes head(kHeaderFields);
  std::size_t got = 0;
  if (int e = readFully(fd, head.data(), head.size(), 0, &got)) return e;
  if (got < head.size() || std::memcmp(head.data(), kMagic, 8) != 0) return 0;
  const std::uint32_t pathLength = getU32(head.data() + 40);
  if (pathLength > kLongestPath || head.size() + pathLength + 8 > size) return 0;
  head.resize(head.size() + pathLength + 8);
  if (int e = readFully(fd, head.data() + kHeaderFields, pathLength + 8, kHeaderFields, &got))
    return e;
  if (got < pathLength + 8) return 0;
  const std::size_t hashed = kHeaderFields + pathLength;
  if (hashOf(head.data(), hashed) != getU64(head.data() + hashed)) return 0;
  log.whole = true;
  log.changeId = getU64(head.data() + 8);
  log.oldLength = getU64(head.data() + 16);
  log.announced = {getU64(head.data() + 24), getU64(head.data() + 32)};
  log.primaryDataPath.assign(reinterpret_cast<const char*>(head.data() + kHeaderFields),
                             pathLength);

  std::uint64_t at = head.size();
  Bytes block;
  // Bulk saved bytes count once a seal follows them; without one their change never started.
  std::vector<ParsedLog::Saved> unsealed;
  while (at < size) {
    unsigned char type = 0;
    if (int e = readFully(fd, &type, 1, static_cast<off_t>(at), &got)) return e;
    if (got < 1) break;
    if (type == kSavedBytes) {
      unsigned char fields[17];
      if (at + 17 + 8 > size) break;
      if (int e = readFully(fd, fields, 17, static_cast<off_t>(at), &got)) return e;
      const std::uint64_t offset = getU64(fields + 1);
      const std::uint64_t length = getU64(fields + 9);
      if (length > size || at + 17 + length + 8 > size) break;
      ContentHash hash;
      hash.add(fields, 17);
      for (std::uint64_t done = 0; done < length;) {
        block.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kCopyBlock, length - done)));
        if (int e = readFully(fd, block.data(), block.size(), static_cast<off_t>(at + 17 + done)))
          return e;
        hash.add(block.data(), block.size());
        done += block.size();
      }
      unsigned char stored[8];
      if (int e = readFully(fd, stored, 8, static_cast<off_t>(at + 17 + length))) return e;
      if (hash.value() != getU64(stored)) break;
      log.saved.push_back({offset, length, at + 17});
      at += 17 + length + 8;
    } else if (type == kBulkBytes) {
      unsigned char fields[25];
      if (at + 25 > size) break;
      if (int e = readFully(fd, fields, 25, static_cast<off_t>(at))) return e;
      if (hashOf(fields, 17) != getU64(fields + 17)) break;
      const std::uint64_t offset = getU64(fields + 1);
      const std::uint64_t length = getU64(fields + 9);
      if (length > size || at + 25 + length > size) break;
      unsealed.push_back({offset, length, at + 25});
      at += 25 + length;
    } else if (type == kMember) {
      unsigned char fields[5];
      if (at + 5 + 8 > size) break;
      if (int e = readFully(fd, fields, 5, static_cast<off_t>(at))) return e;
      const std::uint32_t length = getU32(fields + 1);
      if (length > kLongestPath || at + 5 + length + 8 > size) break;
      Bytes record(5 + length + 8);
      if (int e = readFully(fd, record.data(), record.size(), static_cast<off_t>(at))) return e;
      if (hashOf(record.data(), 5 + length) != getU64(record.data() + 5 + length)) break;
      log.members.emplace_back(reinterpret_cast<const char*>(record.data() + 5), length);
      at += record.size();
    } else if (type == kCommitted || type == kAppendEnded || type == kBulkSealed) {
      Bytes record(1 + 8 + 8);
      if (at + record.size() > size) break;
      if (int e = readFully(fd, record.data(), record.size(), static_cast<off_t>(at))) return e;
      if (hashOf(record.data(), 9) != getU64(record.data() + 9) ||
          getU64(record.data() + 1) != log.changeId)
        break;
      if (type == kCommitted) log.committed = true;
      if (type == kBulkSealed) {
        log.saved.insert(log.saved.end(), unsealed.begin(), unsealed.end());
        unsealed.clear();
      }
      at += record.size();
    } else {
      break;
    }
    log.hasRecords = true;
  }
  return 0;
}

// Reads the log at `logPath`; none when it does not exist or cannot be read.
std::optional<ParsedLog> readLog(const std::string& logPath, int* error) {
  *error = 0;
  int fd = fileSystem().open(logPath, O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) {
    if (errno != ENOENT) *error = errno;
    return std::nullopt;
  }
  ParsedLog log;
  *error = parseLog(fd, log);
  fileSystem().close(fd);
  if (*error) return std::nullopt;
  return log;
}

// Whether the file holds the whole append that `log` announced and nothing else changed: then
// the change is complete although no commit mark was written. Returns an errno.
int appendCompleted(int dataFd, const ParsedLog& log, bool* completed) {
  *completed = false;
  const AnnouncedAppend& announced = log.announced;
  if (log.hasRecords || announced.newLength <= log.oldLength) return 0;
  struct stat st {};
  if (::fstat(dataFd, &st) != 0) return errno;
  if (static_cast<std::uint64_t>(st.st_size) != announced.newLength) return 0;
  ContentHash hash;
  Bytes block;
  for (std::uint64_t at = log.oldLength; at < announced.newLength;) {
    block.resize(
        static_cast<std::size_t>(std::min<std::uint64_t>(kCopyBlock, announced.newLength - at)));
    std::size_t got = 0;
    if (int e = readFully(dataFd, block.data(), block.size(), static_cast<off_t>(at), &got))
      return e;
    if (got < block.size()) return 0;
    hash.add(block.data(), block.size());
    at += block.size();
  }
  *completed = hash.value() == announced.hash;
  return 0;
}

// Writes the saved bytes back in reverse order (the first copy of a byte is its state
// before the change), cuts the file to its old length and syncs it. Returns an errno.
int writeBack(int dataFd, const std::string& logPath, const ParsedLog& log) {
  int logFd = fileSystem().open(logPath, O_RDONLY | O_CLOEXEC, 0);
  if (logFd < 0) return errno;
  Bytes block;
  int error = 0;
  for (auto it = log.saved.rbegin(); it != log.saved.rend() && !error; ++it) {
    for (std::uint64_t done = 0; done < it->length && !error;) {
      block.resize(
          static_cast<std::size_t>(std::min<std::uint64_t>(kCopyBlock, it->length - done)));
      error = readFully(logFd, block.data(), block.size(), static_cast<off_t>(it->at + done));
      if (!error)
        error =
            writeFully(dataFd, block.data(), block.size(), static_cast<off_t>(it->offset + done));
      done += block.size();
    }
  }
  fileSystem().close(logFd);
  if (!error) error = truncateFile(dataFd, static_cast<off_t>(log.oldLength));
  if (!error) error = syncFile(dataFd);
  return error;
}

int removeLog(const std::string& logPath) {
  if (fileSystem().unlink(logPath) != 0 && errno != ENOENT) return errno;
  return syncDirectoryOf(logPath);
}

bool sameFile(int fd, int otherFd) {
  struct stat a {
  }, b{};
  return ::fstat(fd, &a) == 0 && ::fstat(otherFd, &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

// A member file of a change being resolved, open and locked for the time of the resolution.
struct LockedFile {
  std::string path;
  int fd = -1;
  bool own = false;  // the caller's descriptor, not ours to close
};

}  // namespace

std::string RollbackLog::pathFor(const std::string& dataPath) { return dataPath + ".rollback"; }

RollbackLog::RollbackLog(std::string dataPath, int dataFd, std::uint64_t changeId,
                         std::uint64_t oldLength, std::string primaryDataPath,
                         const AnnouncedAppend* announced)
    : dataPath_(std::move(dataPath)),
      logPath_(pathFor(dataPath_)),
      dataFd_(dataFd),
      changeId_(changeId),
      oldLength_(oldLength) {
  if (announced && announced->newLength > oldLength_) {
    append_ = *announced;
    announced_ = true;
  }
  logFd_ = fileSystem().open(logPath_, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (logFd_ < 0) fail(errno, logPath_);
  Bytes header(kMagic, kMagic + 8);
  putU64(header, changeId_);
  putU64(header, oldLength_);
  putU64(header, announced_ ? append_.newLength : 0);
  putU64(header, announced_ ? append_.hash : 0);
  putU32(header, static_cast<std::uint32_t>(primaryDataPath.size()));
  header.insert(header.end(), primaryDataPath.begin(), primaryDataPath.end());
  sealWithHash(header);
  append(header);
}

RollbackLog::~RollbackLog() {
  if (logFd_ >= 0) fileSystem().close(logFd_);
}

void RollbackLog::append(const Bytes& record) {
  pending_.insert(pending_.end(), record.begin(), record.end());
  if (pending_.size() >= kCopyBlock) flush();
}

void RollbackLog::flush() {
  if (pending_.empty()) return;
  if (int e = writeFully(logFd_, pending_.data(), pending_.size(), static_cast<off_t>(logEnd_)))
    fail(e, logPath_);
  logEnd_ += pending_.size();
  pending_.clear();
  unsynced_ = true;
}

void RollbackLog::sync() {
  flush();
  if (!unsynced_) return;
  if (int e = syncFile(logFd_)) fail(e, logPath_);
  unsynced_ = false;
}

void RollbackLog::makeDurable() {
  sync();
  // A new file's name reaches the disk with its directory, not with the file.
  if (directorySynced_) return;
  if (int e = syncDirectoryOf(logPath_)) fail(e, logPath_);
  directorySynced_ = true;
}

void RollbackLog::endAnnouncement() {
  if (!announced_) return;
  Bytes record{kAppendEnded};
  putU64(record, changeId_);
  sealWithHash(record);
  append(record);
  announced_ = false;
  makeDurable();
}

void RollbackLog::save(std::uint64_t offset, std::uint64_t length) {
  if (length > 0 && (offset < oldLength_ || offset + length > append_.newLength)) endAnnouncement();
  const std::uint64_t end = std::min(oldLength_, offset + length);
  // The parts of [offset, end) that no earlier save covers.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> gaps;
  std::uint64_t from = offset;
  auto it = saved_.upper_bound(offset);
  if (it != saved_.begin() && std::prev(it)->second > from) from = std::prev(it)->second;
  for (; from < end; ++it) {
    std::uint64_t until = it == saved_.end() ? end : std::min(end, it->first);
    if (until > from) gaps.emplace_back(from, until);
    if (it == saved_.end()) break;
    from = std::max(from, it->second);
  }

  bool bulk = false;
  for (auto [start, stop] : gaps) {
    // Small runs carry a hash of their bytes; large ones are sealed below instead.
    const bool hashed = stop - start < kBulkFrom;
    bulk = bulk || !hashed;
    Bytes fields{hashed ? kSavedBytes : kBulkBytes};
    putU64(fields, start);
    putU64(fields, stop - start);
    ContentHash hash;
    if (hashed)
      hash.add(fields.data(), fields.size());
    else
      sealWithHash(fields);
    append(fields);
    // The saved bytes are read straight into the write buffer, which goes out in whole
    // blocks: one read and one write per block, as a plain copy would do.
    for (std::uint64_t at = start; at < stop;) {
      if (pending_.size() >= kCopyBlock) flush();
      const std::size_t chunk = static_cast<std::size_t>(
          std::min<std::uint64_t>(kCopyBlock - pending_.size(), stop - at));
      const std::size_t before = pending_.size();
      pending_.resize(before + chunk);
      std::size_t got = 0;
      if (int e = readFully(dataFd_, pending_.data() + before, chunk, static_cast<off_t>(at), &got))
        fail(e, dataPath_);
      if (got < chunk) fail(EIO, dataPath_);
      if (hashed) hash.add(pending_.data() + before, chunk);
      at += chunk;
    }
    if (hashed) {
      Bytes seal;
      putU64(seal, hash.value());
      append(seal);
    }
  }
  if (bulk) {
    sync();
    Bytes seal{kBulkSealed};
    putU64(seal, changeId_);
    sealWithHash(seal);
    append(seal);
  }
  makeDurable();
  for (auto [start, stop] : gaps) {
    // Merge with neighbours so the map stays small for long runs of adjacent saves.
    auto next = saved_.lower_bound(start);
    if (next != saved_.begin() && std::prev(next)->second == start) {
      auto previous = std::prev(next);
      start = previous->first;
      saved_.erase(previous);
    }
    next = saved_.find(stop);
    if (next != saved_.end()) {
      stop = next->second;
      saved_.erase(next);
    }
    saved_[start] = stop;
  }
}

void RollbackLog::addMember(const std::string& memberDataPath) {
  Bytes record{kMember};
  putU32(record, static_cast<std::uint32_t>(memberDataPath.size()));
  record.insert(record.end(), memberDataPath.begin(), memberDataPath.end());
  sealWithHash(record);
  append(record);
  announced_ = false;  // a record after the header ends the announcement as well
  makeDurable();
}

void RollbackLog::markCommitted() {
  Bytes record{kCommitted};
  putU64(record, changeId_);
  sealWithHash(record);
  append(record);
  sync();
}

void RollbackLog::removeCommitted() {
  if (logFd_ >= 0) {
    fileSystem().close(logFd_);
    logFd_ = -1;
  }
  if (fileSystem().unlink(logPath_) != 0 && errno != ENOENT) fail(errno, logPath_);
}

void RollbackLog::restore() {
  if (logFd_ >= 0) {
    fileSystem().close(logFd_);
    logFd_ = -1;
  }
  if (!directorySynced_) {
    // The log never reached the disk whole, so the data file was not changed yet.
    if (fileSystem().unlink(logPath_) != 0 && errno != ENOENT) fail(errno, logPath_);
    return;
  }
  int error = 0;
  auto log = readLog(logPath_, &error);
  if (!log || !log->whole) fail(error ? error : EIO, logPath_);
  if (int e = writeBack(dataFd_, logPath_, *log)) fail(e, dataPath_);
  if (int e = removeLog(logPath_)) fail(e, logPath_);
}

RollbackRecovery recoverRollback(const std::string& dataPath, int dataFd) {
  RollbackRecovery result;
  auto damaged = [&](const std::string& what) {
    result.code = kDamagedFile;
    result.problem = what;
    return result;
  };
  const std::string logPath = RollbackLog::pathFor(dataPath);
  int error = 0;
  auto own = readLog(logPath, &error);
  if (error) return damaged(logPath + " cannot be read: " + std::strerror(error));
  if (!own) return result;
  if (!own->whole) {
    // Torn before its header was on disk: the change had not started.
    if (int e = removeLog(logPath)) return damaged(logPath + ": " + std::strerror(e));
    return result;
  }

  const std::string primaryPath = own->primaryDataPath.empty() ? dataPath : own->primaryDataPath;
  std::optional<ParsedLog> primary = own;
  if (!own->primaryDataPath.empty()) {
    primary = readLog(RollbackLog::pathFor(primaryPath), &error);
    if (error)
      return damaged(RollbackLog::pathFor(primaryPath) +
                     " cannot be read: " + std::strerror(error));
  }
  const bool sameChange = primary && primary->whole && primary->changeId == own->changeId;
  if (!sameChange && !own->primaryDataPath.empty()) {
    // A member's copy without its primary's: the primary's copy goes last everywhere, and
    // before the members' copies only once the commit mark is on disk (or every member was
    // put back), so the change is complete and its file is left as it is.
    if (int e = removeLog(logPath)) return damaged(logPath + ": " + std::strerror(e));
    return result;
  }
  bool committed = sameChange && primary->committed;
  if (sameChange && own->primaryDataPath.empty() && !committed) {
    if (int e = appendCompleted(dataFd, *own, &committed))
      return damaged(dataPath + " cannot be read: " + std::strerror(e));
  }

  // Every file of the change, primary last; each is resolved under its own lock.
  std::vector<LockedFile> files;
  if (sameChange) {
    for (const std::string& member : primary->members) files.push_back({member});
    files.push_back({primaryPath});
  } else {
    files.push_back({dataPath});
  }
  auto release = [&files] {
    for (auto& file : files)
      if (file.fd >= 0 && !file.own) fileSystem().close(file.fd);
  };
  for (auto& file : files) {
    if (file.path == dataPath) {
      file.fd = dataFd;
      file.own = true;
      continue;
    }
    // A file without a copy of this change needs nothing, and no lock: it may well be open
    // in the caller's own set already.
    auto log = readLog(RollbackLog::pathFor(file.path), &error);
    if (!log || !log->whole || log->changeId != own->changeId) continue;
    file.fd = fileSystem().open(file.path, O_RDWR | O_CLOEXEC, 0);
    if (file.fd < 0) continue;  // gone: nothing to put back there
    if (sameFile(file.fd, dataFd)) {
      fileSystem().close(file.fd);
      file.fd = dataFd;
      file.own = true;
      continue;
    }
    if (::flock(file.fd, LOCK_EX | LOCK_NB) != 0) {
      release();
      result.code = kSharingViolation;
      return result;
    }
  }

  for (auto& file : files) {
    if (file.fd < 0) continue;
    const std::string fileLogPath = RollbackLog::pathFor(file.path);
    auto log = file.path == dataPath ? own : readLog(fileLogPath, &error);
    if (!log || !log->whole || log->changeId != own->changeId) continue;  // resolved already
    if (!committed) {
      if (int e = writeBack(file.fd, fileLogPath, *log)) {
        release();
        return damaged(file.path + " could not be put back from " + fileLogPath + ": " +
                       std::strerror(e));
      }
      if (file.fd == dataFd) result.restored = true;
    }
    if (int e = removeLog(fileLogPath)) {
      release();
      return damaged(fileLogPath + ": " + std::strerror(e));
    }
  }
  release();
  return result;
}

}  // namespace tallymoor
