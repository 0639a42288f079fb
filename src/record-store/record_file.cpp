/*
 * Keeps one data file of fixed-size records open under an exclusive, non-waiting flock. It tracks
 * a current record position, holds a read-ahead buffer and checks every record read or written.
 * Opening applies any rollback copy first. Each change is announced to a change set before it
 * happens: the shared changes_ when set, otherwise the file's own own_, made on the first change.
 * close and sync commit the own set; destruction without either rolls it back.
 */
#include "record-store/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "record-store/content_hash.h"
#include "record-store/file_system.h"
#include "record-store/system_error.h"

namespace tallymoor {
namespace {
// Read-ahead block size: enough records for a typical list in one system call. Reads that
// go on where the last block ended double it, up to the largest block, so a long scan costs
// few system calls while a search that jumps about reads small blocks.
constexpr std::size_t kReadAheadBytes = 64 * 1024;
constexpr std::size_t kLargestReadAheadBytes = 1 << 20;
// Block size of moves and whole-file reads.
constexpr std::size_t kMoveBlockBytes = 1 << 20;

// With LOCK_NB, a file already locked elsewhere fails at once (EWOULDBLOCK) instead of waiting.
// Only an interrupted call is retried.
int lockExclusive(int fd) {
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}
}  // namespace

// Destruction without close undoes the own set's changes. A failing rollback is swallowed, because
// a throwing destructor would end the program. The descriptor is closed directly, since close()
// would commit.
RecordFile::~RecordFile() {
  if (own_) {
    try {
      own_->rollback();
    } catch (...) {
      // The rollback copy stays; the next open applies it.
    }
  }
  if (fd_ >= 0) fileSystem().close(fd_);
}

// Closes, and so commits, any file opened before. On failure the file stays closed, and problem_
// explains a failed recovery or a bad size. For example, 1000 bytes of 376-byte records leave 248
// bytes over.
int RecordFile::open(const std::string& path, std::size_t recordSize) {
  close();
  problem_.clear();
  int fd = fileSystem().open(path, O_RDWR | O_CLOEXEC, 0);
  if (fd < 0) return errorCodeFromErrno(errno, path);
  auto closeWith = [&](int code) {
    fileSystem().close(fd);
    return code;
  };
  // The lock is taken before recovery, so no other open that also locks sees the file while its
  // rollback copy is applied.
  if (int error = lockExclusive(fd)) return closeWith(errorCodeFromErrno(error, path));
  RollbackRecovery recovery = recoverRollback(path, fd);
  if (recovery.code != 0) {
    problem_ = recovery.problem;
    return closeWith(recovery.code);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) return closeWith(errorCodeFromErrno(errno, path));
  const auto bytes = static_cast<std::uint64_t>(st.st_size);
  if (bytes % recordSize != 0) {
    problem_ = path + " is damaged: it holds " + std::to_string(bytes) +
               " bytes, which is not a whole number of records of " + std::to_string(recordSize) +
               " bytes";
    return closeWith(kDamagedFile);
  }
  fd_ = fd;
  path_ = path;
  recordSize_ = recordSize;
  records_ = static_cast<std::size_t>(bytes / recordSize);
  position_ = 0;
  bufferCount_ = 0;
  return 0;
}

// A trailing partial record is not reported, only left out of records_. readOnly_ makes every
// change fail with EROFS.
int RecordFile::openForReading(const std::string& path, std::size_t recordSize) {
  close();
  problem_.clear();
  if (::access((path + ".rollback").c_str(), F_OK) == 0) {
    problem_ = path + " has a rollback copy that only a writing open can apply";
    return kDamagedFile;
  }
  int fd = fileSystem().open(path, O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return errorCodeFromErrno(errno, path);
  if (int error = lockExclusive(fd)) {
    fileSystem().close(fd);
    return errorCodeFromErrno(error, path);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int error = errno;
    fileSystem().close(fd);
    return errorCodeFromErrno(error, path);
  }
  fd_ = fd;
  path_ = path;
  recordSize_ = recordSize;
  records_ = static_cast<std::size_t>(static_cast<std::uint64_t>(st.st_size) / recordSize);
  position_ = 0;
  bufferCount_ = 0;
  readOnly_ = true;
  return 0;
}

// Opens through open(), so a new file gets the same lock, recovery and size check. Only a failed
// creation throws.
int RecordFile::create(const std::string& path, std::size_t recordSize) {
  // O_CREAT without O_TRUNC: a file that another process created meanwhile stays whole.
  int fd = fileSystem().open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) throw IoError(errorCodeFromErrno(errno, path), path);
  fileSystem().close(fd);
  return open(path, recordSize);
}

// The commit runs while the file is still open and locked. CloseOnExit then resets the state and
// closes the descriptor, even when commit throws. The own set is moved out first, so no failed set
// is left for the destructor to roll back. A shared set is only dropped.
void RecordFile::close() {
  if (fd_ < 0) return;
  struct CloseOnExit {
    RecordFile* file;
    ~CloseOnExit() {
      int fd = file->fd_;
      file->fd_ = -1;
      file->bufferCount_ = 0;
      file->changes_ = nullptr;
      file->check_ = {};
      file->readOnly_ = false;
      // Closing releases the lock.
      fileSystem().close(fd);
    }
  } closeOnExit{this};
  if (own_) {
    std::unique_ptr<ChangeSet> changes = std::move(own_);
    changes->commit();
  }
}

void RecordFile::fail(int error) const { throw IoError(errorCodeFromErrno(error, path_), path_); }

// The message counts records from 1, so index 0 is record 1.
void RecordFile::checkRead(std::size_t index, std::span<const std::uint8_t> record) const {
  if (!check_.any()) return;
  if (const std::string problem = recordProblem(check_, record); !problem.empty())
    throw IoError(kDamagedFile,
                  path_ + ": its record " + std::to_string(index + 1) + " " + problem);
}

// Checks each record of the block before any byte is written, so a refused block changes nothing.
void RecordFile::checkWrite(std::span<const std::uint8_t> records) const {
  if (!check_.any()) return;
  for (std::size_t at = 0; at + recordSize_ <= records.size(); at += recordSize_)
    if (const std::string problem = recordProblem(check_, records.subspan(at, recordSize_));
        !problem.empty())
      throw IoError(kUnstorableRecord, path_ + ": the record " + problem);
}

void RecordFile::requireOpen() const {
  if (fd_ < 0) fail(EBADF);
}

void RecordFile::seek(std::size_t record) {
  requireOpen();
  position_ = record;
}

// Puts the bytes the change sets hold back onto the disk, so a read from the descriptor sees every
// record that records_ counts.
void RecordFile::writeHeldBack() {
  if (changes_) changes_->writeHeldBack(fd_);
  if (own_) own_->writeHeldBack(fd_);
}

// Reading on from where the last block ended doubles the block size. With 376-byte records a block
// holds 174 records, then 348, up to 1 MiB. It never reads fewer than one record or past records_.
void RecordFile::fillBuffer(std::size_t record) {
  writeHeldBack();
  const bool goesOn = bufferCount_ > 0 && record == bufferFirst_ + bufferCount_;
  readAhead_ = goesOn ? std::min(readAhead_ * 2, kLargestReadAheadBytes) : kReadAheadBytes;
  std::size_t perBlock = std::max<std::size_t>(1, readAhead_ / recordSize_);
  std::size_t count = std::min(perBlock, records_ - record);
  buffer_.resize(count * recordSize_);
  std::size_t done = 0;
  bufferCount_ = 0;
  if (int error = readFully(fd_, buffer_.data(), buffer_.size(),
                            static_cast<off_t>(record * recordSize_), &done))
    fail(error);
  bufferFirst_ = record;
  // A short read keeps only whole records; if none remain, it fails with EIO.
  bufferCount_ = done / recordSize_;
  if (bufferCount_ == 0) fail(EIO);
}

Bytes RecordFile::read() {
  const std::span<const std::uint8_t> record = readInPlace();
  return Bytes(record.begin(), record.end());
}

// The returned span points into buffer_ and is valid only until the next read refills it. A record
// that fails its check throws with the position still on it.
std::span<const std::uint8_t> RecordFile::readInPlace() {
  requireOpen();
  if (position_ >= records_)
    throw IoError(kOtherErrorBase + EIO, path_ + " (read beyond end of file)");
  if (position_ < bufferFirst_ || position_ >= bufferFirst_ + bufferCount_) fillBuffer(position_);
  const std::uint8_t* begin = buffer_.data() + (position_ - bufferFirst_) * recordSize_;
  checkRead(position_, {begin, recordSize_});
  ++position_;
  return {begin, recordSize_};
}

ChangeSet& RecordFile::changeSet() {
  if (changes_) return *changes_;
  if (!own_) own_ = std::make_unique<ChangeSet>();
  return *own_;
}

// Must run before any byte of the range changes, and passes the current length, so the set can
// keep what it needs to restore that range.
void RecordFile::beforeChange(std::uint64_t offset, std::uint64_t length) {
  if (readOnly_) fail(EROFS);
  changeSet().beforeChange(path_, fd_, byteLength(), offset, length);
}

void RecordFile::writeBytes(std::uint64_t offset, const std::uint8_t* data, std::size_t bytes) {
  beforeChange(offset, bytes);
  bufferCount_ = 0;
  if (int error = writeFully(fd_, data, bytes, static_cast<off_t>(offset))) fail(error);
}

// The check runs before beforeChange, so a refused record leaves the change set untouched. Writing
// at position 5 of 5 records makes 6.
void RecordFile::write(const Bytes& record) {
  requireOpen();
  if (record.size() != recordSize_) fail(EINVAL);
  checkWrite(record);
  writeBytes(std::uint64_t{position_} * recordSize_, record.data(), record.size());
  ++position_;
  records_ = std::max(records_, position_);
}

// Keeps the records before position_: 10 records at position 4 keep 4 and cut 6. At or past the
// end, nothing changes.
void RecordFile::truncate() {
  requireOpen();
  bufferCount_ = 0;
  std::size_t keep = std::min(position_, records_);
  if (keep == records_) return;
  beforeChange(std::uint64_t{keep} * recordSize_, byteLength() - std::uint64_t{keep} * recordSize_);
  if (int error = truncateFile(fd_, static_cast<off_t>(std::uint64_t{keep} * recordSize_)))
    fail(error);
  records_ = keep;
}

// Reads the whole file at once; fewer bytes than byteLength() fail with EIO. The fingerprint
// covers the bytes read, and the position ends after the last record.
std::vector<Bytes> RecordFile::readAll(FileFingerprint* fingerprint) {
  requireOpen();
  writeHeldBack();
  std::vector<std::uint8_t> block(byteLength());
  std::size_t done = 0;
  if (int error = readFully(fd_, block.data(), block.size(), 0, &done)) fail(error);
  if (done != block.size()) fail(EIO);
  if (fingerprint) *fingerprint = {block.size(), hashOf(block.data(), block.size())};
  std::vector<Bytes> result;
  result.reserve(records_);
  for (std::size_t at = 0; at < block.size(); at += recordSize_) {
    checkRead(at / recordSize_, std::span(block).subspan(at, recordSize_));
    result.emplace_back(block.begin() + static_cast<std::ptrdiff_t>(at),
                        block.begin() + static_cast<std::ptrdiff_t>(at + recordSize_));
  }
  position_ = records_;
  return result;
}

// Hashes in blocks of at most 1 MiB, so no buffer of the whole file's size is needed. The position
// is left as it was.
FileFingerprint RecordFile::fingerprint() {
  requireOpen();
  writeHeldBack();
  ContentHash hash;
  std::vector<std::uint8_t> block;
  for (std::uint64_t at = 0; at < byteLength();) {
    block.resize(
        static_cast<std::size_t>(std::min<std::uint64_t>(kMoveBlockBytes, byteLength() - at)));
    std::size_t done = 0;
    if (int error = readFully(fd_, block.data(), block.size(), static_cast<off_t>(at), &done))
      fail(error);
    if (done != block.size()) fail(EIO);
    hash.add(block.data(), block.size());
    at += block.size();
  }
  return {byteLength(), hash.value()};
}

// Sizes and checks all records before any change. records_ keeps the larger count so that truncate
// sees the old end: 10 records rewritten as 7 are written, then the last 3 are cut.
void RecordFile::rewriteAll(const std::vector<Bytes>& records) {
  requireOpen();
  std::vector<std::uint8_t> block;
  block.reserve(records.size() * recordSize_);
  for (const auto& record : records) {
    if (record.size() != recordSize_) fail(EINVAL);
    block.insert(block.end(), record.begin(), record.end());
  }
  checkWrite(block);
  beforeChange(0, byteLength());
  writeBytes(0, block.data(), block.size());
  records_ = std::max(records_, records.size());
  position_ = records.size();
  truncate();
}

void RecordFile::moveBytes(std::uint64_t from, std::uint64_t to, std::uint64_t length) {
  std::vector<std::uint8_t> block(
      static_cast<std::size_t>(std::min<std::uint64_t>(kMoveBlockBytes, length)));
  bufferCount_ = 0;
  for (std::uint64_t done = 0; done < length;) {
    const std::size_t chunk =
        static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), length - done));
    // Upwards the last block goes first, downwards the first: no byte is overwritten before
    // it has moved.
    const std::uint64_t step = to > from ? length - done - chunk : done;
    std::size_t got = 0;
    if (int error = readFully(fd_, block.data(), chunk, static_cast<off_t>(from + step), &got))
      fail(error);
    if (got != chunk) fail(EIO);
    if (int error = writeFully(fd_, block.data(), chunk, static_cast<off_t>(to + step)))
      fail(error);
    done += chunk;
  }
}

void RecordFile::insertRecords(std::size_t at, const std::vector<Bytes>& records) {
  requireOpen();
  if (at > records_) fail(EINVAL);
  if (records.empty()) return;
  std::vector<std::uint8_t> block;
  block.reserve(records.size() * recordSize_);
  for (const auto& record : records) {
    if (record.size() != recordSize_) fail(EINVAL);
    block.insert(block.end(), record.begin(), record.end());
  }
  checkWrite(block);
  const std::uint64_t start = std::uint64_t{at} * recordSize_;
  const std::uint64_t tail = byteLength() - start;
  if (tail == 0) {
    // An append: the rollback copy needs only the old length, and as the set's only change
    // it needs no commit mark.
    if (readOnly_) fail(EROFS);
    bufferCount_ = 0;
    changeSet().append(path_, fd_, byteLength(), std::move(block));
  } else {
    // Everything from start onward changes. With 100-byte records, inserting 2 at index 4 among 10
    // moves bytes 400..1000 to 600..1200, then writes the new records at byte 400.
    beforeChange(start, tail);
    moveBytes(start, start + block.size(), tail);
    writeBytes(start, block.data(), block.size());
  }
  records_ += records.size();
  position_ = at + records.size();
}

// The test count > records_ - at cannot overflow the way at + count could. Removing 3 records at
// index 2 from 10 records of 100 bytes moves bytes 500..1000 to 200..700 and cuts the file to 700
// bytes.
void RecordFile::removeRecords(std::size_t at, std::size_t count) {
  requireOpen();
  if (at > records_ || count > records_ - at) fail(EINVAL);
  if (count == 0) return;
  const std::uint64_t start = std::uint64_t{at} * recordSize_;
  const std::uint64_t gap = std::uint64_t{count} * recordSize_;
  beforeChange(start, byteLength() - start);
  moveBytes(start + gap, start, byteLength() - start - gap);
  if (int error = truncateFile(fd_, static_cast<off_t>(byteLength() - gap))) fail(error);
  records_ -= count;
  position_ = at;
}

// In a shared set, the data is only written out and flushed, with no commit. An own set is
// committed; it is moved out first, so it is gone even when commit throws.
void RecordFile::sync() {
  requireOpen();
  if (changes_) {
    writeHeldBack();
    if (int error = syncFile(fd_)) fail(error);
  } else if (own_) {
    std::unique_ptr<ChangeSet> changes = std::move(own_);
    changes->commit();
  }
}

}  // namespace tallymoor
