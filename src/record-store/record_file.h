#pragma once
// A file channel of fixed-size records: whole records move through a read-ahead buffer,
// many records through one block read or write. Every change goes through a change set
// (the open set's, or the channel's own), which keeps a rollback copy of what it overwrites:
// after a crash or an I/O error the file is exactly as before or exactly as after. Any
// failure after the open is an IoError.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "record-store/change_set.h"
#include "record-store/record_checks.h"
#include "records/byte_codec.h"

namespace tallymoor {

// What a form remembers of a list file it loaded, to notice at its save that another copy
// of the program changed the file meanwhile.
struct FileFingerprint {
  std::uint64_t length = 0;
  std::uint64_t hash = 0;
  bool operator==(const FileFingerprint&) const = default;
};

class RecordFile {
 public:
  RecordFile() = default;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  // Puts back what the channel's own change set changed and not yet committed.
  ~RecordFile();

  // Opens an existing file for reading and writing, takes the exclusive advisory lock and
  // applies a rollback copy left by a crash. Returns 0 or an error code: 2 when the file
  // does not exist, 32 when another process holds the lock, kDamagedFile when its size is
  // no whole number of records or its rollback copy cannot be applied (problem() says
  // which). The channel is closed unless 0 is returned.
  int open(const std::string& path, std::size_t recordSize);
  // Creates the file empty when missing and opens it as above. Returns what the open
  // returns: another copy that created the same file at the same moment may hold its lock
  // (32, to be tried again). A creation that fails is an IoError.
  int create(const std::string& path, std::size_t recordSize);
  // Opens a damaged file (see open) only to read what it holds: its whole records, under the
  // same lock. Any change is an IoError before anything is written. Refused (kDamagedFile)
  // while a rollback copy waits to be applied, which only a writing open may do.
  int openForReading(const std::string& path, std::size_t recordSize);
  bool isReadOnly() const { return readOnly_; }
  // Commits what the channel's own change set changed, then closes (and unlocks).
  void close();
  bool isOpen() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }
  std::size_t recordSize() const { return recordSize_; }
  // Why the last open found the file damaged.
  const std::string& problem() const { return problem_; }

  // Changes go into `changes` (the open set's) from now on, instead of the channel's own.
  void setChangeSet(ChangeSet* changes) { changes_ = changes; }
  // Every record read from now on until the close is checked by `check`: one it finds fault
  // with is an IoError kDamagedFile naming the file and the record; one about to be written
  // an IoError kUnstorableRecord, before anything is written.
  void setRecordCheck(const RecordCheck& check) { check_ = check; }
  const RecordCheck& recordCheck() const { return check_; }

  std::size_t size() const { return records_; }
  std::size_t position() const { return position_; }
  bool eof() const { return position_ >= records_; }
  void seek(std::size_t record);
  // Reads the record at the position and moves on; past the end is an IoError.
  Bytes read();
  // The same, in place: the bytes stay valid until the next call on the channel. For scans
  // that look at a few fields of many records and copy none.
  std::span<const std::uint8_t> readInPlace();
  // Writes the record at the position (extending the file at its end) and moves on.
  void write(const Bytes& record);
  // Cuts the file after the records before the position.
  void truncate();

  Bytes readAt(std::size_t record) {
    seek(record);
    return read();
  }
  void writeAt(std::size_t record, const Bytes& bytes) {
    seek(record);
    write(bytes);
  }
  // Every record from the first, in block reads; `fingerprint` receives the file's.
  std::vector<Bytes> readAll(FileFingerprint* fingerprint = nullptr);
  // The fingerprint of the file as it is now.
  FileFingerprint fingerprint();
  // Replaces the whole file by these records in one block write, then cuts it after them.
  void rewriteAll(const std::vector<Bytes>& records);
  // Ordered files: moves the records from `at` on up by records.size() places in large
  // blocks and writes `records` into the gap.
  void insertRecords(std::size_t at, const std::vector<Bytes>& records);
  // Ordered files: moves the records after [at, at + count) down over them in large blocks
  // and cuts the file.
  void removeRecords(std::size_t at, std::size_t count);
  // A channel with a change set of its own commits it (the change is then on disk); a
  // channel of an open set forces its written data to the disk.
  void sync();

  template <typename Record>
  Record readRecord() {
    return Record::decode(read());
  }

 private:
  [[noreturn]] void fail(int error) const;
  // The record check on a record read as record `index` (from 0).
  void checkRead(std::size_t index, std::span<const std::uint8_t> record) const;
  // The record check on records about to be written.
  void checkWrite(std::span<const std::uint8_t> records) const;
  void requireOpen() const;
  void fillBuffer(std::size_t record);
  void writeBytes(std::uint64_t offset, const std::uint8_t* data, std::size_t bytes);
  // Writes an append that the change set holds back, before the file is read or synced.
  void writeHeldBack();
  // The open set's change set, or the channel's own.
  ChangeSet& changeSet();
  // Saves what [offset, offset + length) holds before it changes.
  void beforeChange(std::uint64_t offset, std::uint64_t length);
  // Moves `length` bytes from `from` to `to` in large blocks, in the order that never
  // overwrites bytes not yet moved.
  void moveBytes(std::uint64_t from, std::uint64_t to, std::uint64_t length);
  std::uint64_t byteLength() const { return std::uint64_t{records_} * recordSize_; }

  int fd_ = -1;
  std::string path_;
  std::string problem_;
  std::size_t recordSize_ = 0;
  std::size_t records_ = 0;
  std::size_t position_ = 0;
  ChangeSet* changes_ = nullptr;
  RecordCheck check_;
  bool readOnly_ = false;
  std::unique_ptr<ChangeSet> own_;
  // Read-ahead: records [bufferFirst_, bufferFirst_ + bufferCount_) as they are on disk.
  std::vector<std::uint8_t> buffer_;
  std::size_t bufferFirst_ = 0;
  std::size_t bufferCount_ = 0;
  std::size_t readAhead_ = 0;  // the size of the next block, in bytes
};

}  // namespace tallymoor
