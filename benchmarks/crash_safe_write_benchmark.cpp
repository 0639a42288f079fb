// What the crash-safe write costs against the least that the same guarantee needs, done by
// hand in the same run, on a journal of a million lines (392 MB):
// - appending a voucher (8 lines): the floor is one write and one sync. The crash-safe
//   append is also run with syncs that do nothing, to show what it costs besides its syncs,
//   and counts them;
// - inserting a voucher at the front (every line moves up): the floor copies the moved bytes
//   to a side file and syncs it, moves them in 1 MiB blocks and syncs the file;
// - removing a voucher at the front (every line moves down): the same floor, with a cut.
// Run: build/benchmarks/crash_safe_write_benchmark (a few iterations each; about a minute).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "record-store/file_system.h"
#include "record-store/record_store.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

constexpr std::size_t kLine = 392;
constexpr std::size_t kVoucher = 8;
constexpr std::int64_t kJournalLines = 1'000'000;
constexpr std::size_t kBlock = 1 << 20;

// A journal of `lines` lines in a fresh administration directory, its bytes on the disk.
struct Journal {
  explicit Journal(std::size_t lines) : store(start.path()) {
    std::filesystem::create_directories(start / "data/A");
    store.administrationDirectory = start / "data/A/";
    FileSet set(store, "JVO");
    store.file(FileCode::JVO).rewriteAll(std::vector<Bytes>(lines, Bytes(kLine, 7)));
  }
  std::string path() const { return start / "data/A/book.vlt"; }
  testing::TempDirectory start;
  RecordStore store;
};

const std::vector<Bytes> kNewVoucher(kVoucher, Bytes(kLine, 9));

// The real file system, counting syncs; with `skipSyncs` a sync does nothing, which shows
// what a write costs besides its syncs.
class SyncCountingFileSystem : public PosixFileSystem {
 public:
  explicit SyncCountingFileSystem(bool skipSyncs) : skipSyncs_(skipSyncs) {}
  int fsync(int fd) override {
    ++syncs;
    return skipSyncs_ ? 0 : PosixFileSystem::fsync(fd);
  }
  std::int64_t syncs = 0;

 private:
  bool skipSyncs_;
};

void appendVouchers(benchmark::State& state, bool skipSyncs) {
  Journal journal(static_cast<std::size_t>(state.range(0)));
  SyncCountingFileSystem counting(skipSyncs);
  setFileSystem(&counting);
  for (auto _ : state) {
    FileSet set(journal.store, "JVO");
    RecordFile& file = journal.store.file(FileCode::JVO);
    file.insertRecords(file.size(), kNewVoucher);
  }
  setFileSystem(nullptr);
  state.counters["syncs"] =
      static_cast<double>(counting.syncs) / static_cast<double>(state.iterations());
}

void BM_AppendVoucherCrashSafe(benchmark::State& state) { appendVouchers(state, false); }
void BM_AppendVoucherCrashSafeSyncsSkipped(benchmark::State& state) { appendVouchers(state, true); }

void BM_AppendVoucherFloor(benchmark::State& state) {
  Journal journal(static_cast<std::size_t>(state.range(0)));
  int fd = ::open(journal.path().c_str(), O_RDWR);
  std::vector<char> bytes(kVoucher * kLine, 9);
  off_t end = ::lseek(fd, 0, SEEK_END);
  for (auto _ : state) {
    if (::pwrite(fd, bytes.data(), bytes.size(), end) < 0) state.SkipWithError("pwrite");
    ::fdatasync(fd);
    end += static_cast<off_t>(bytes.size());
  }
  ::close(fd);
}

void BM_FrontInsertCrashSafe(benchmark::State& state) {
  Journal journal(static_cast<std::size_t>(state.range(0)));
  SyncCountingFileSystem counting(false);
  setFileSystem(&counting);
  for (auto _ : state) {
    FileSet set(journal.store, "JVO");
    journal.store.file(FileCode::JVO).insertRecords(0, kNewVoucher);
  }
  setFileSystem(nullptr);
  state.counters["syncs"] =
      static_cast<double>(counting.syncs) / static_cast<double>(state.iterations());
  state.SetBytesProcessed(state.iterations() * state.range(0) * static_cast<int64_t>(kLine));
}

// Copies [from, length) of `fd` to a new side file and syncs it: the floor's rollback copy.
bool copyToSideFile(int fd, off_t from, off_t length, const std::string& side,
                    std::vector<char>& block) {
  int sideFd = ::open(side.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  bool ok = sideFd >= 0;
  for (off_t at = from; ok && at < length; at += kBlock) {
    ssize_t n = ::pread(fd, block.data(), kBlock, at);
    ok = n > 0 && ::write(sideFd, block.data(), static_cast<std::size_t>(n)) == n;
  }
  ok = ok && ::fdatasync(sideFd) == 0;
  ::close(sideFd);
  return ok;
}

void BM_FrontInsertFloor(benchmark::State& state) {
  Journal journal(static_cast<std::size_t>(state.range(0)));
  const std::string side = journal.path() + ".side";
  int fd = ::open(journal.path().c_str(), O_RDWR);
  std::vector<char> block(kBlock);
  std::vector<char> voucher(kVoucher * kLine, 9);
  for (auto _ : state) {
    const off_t length = ::lseek(fd, 0, SEEK_END);
    if (!copyToSideFile(fd, 0, length, side, block)) state.SkipWithError("side");
    const off_t shift = static_cast<off_t>(voucher.size());
    for (off_t remaining = length; remaining > 0;) {
      const off_t chunk = std::min<off_t>(kBlock, remaining);
      remaining -= chunk;
      ::pread(fd, block.data(), static_cast<std::size_t>(chunk), remaining);
      ::pwrite(fd, block.data(), static_cast<std::size_t>(chunk), remaining + shift);
    }
    ::pwrite(fd, voucher.data(), voucher.size(), 0);
    ::fdatasync(fd);
    ::unlink(side.c_str());
  }
  ::close(fd);
  state.SetBytesProcessed(state.iterations() * state.range(0) * static_cast<int64_t>(kLine));
}

void BM_FrontRemoveCrashSafe(benchmark::State& state) {
  Journal journal(static_cast<std::size_t>(state.range(0)));
  SyncCountingFileSystem counting(false);
  setFileSystem(&counting);
  for (auto _ : state) {
    FileSet set(journal.store, "JVO");
    journal.store.file(FileCode::JVO).removeRecords(0, kVoucher);
  }
  setFileSystem(nullptr);
  state.counters["syncs"] =
      static_cast<double>(counting.syncs) / static_cast<double>(state.iterations());
  state.SetBytesProcessed(state.iterations() * state.range(0) * static_cast<int64_t>(kLine));
}

void BM_FrontRemoveFloor(benchmark::State& state) {
  Journal journal(static_cast<std::size_t>(state.range(0)));
  const std::string side = journal.path() + ".side";
  int fd = ::open(journal.path().c_str(), O_RDWR);
  std::vector<char> block(kBlock);
  const off_t gap = static_cast<off_t>(kVoucher * kLine);
  for (auto _ : state) {
    const off_t length = ::lseek(fd, 0, SEEK_END);
    // Every byte from the removed lines on is overwritten or cut.
    if (!copyToSideFile(fd, 0, length, side, block)) state.SkipWithError("side");
    for (off_t at = gap; at < length; at += kBlock) {
      const off_t chunk = std::min<off_t>(kBlock, length - at);
      ::pread(fd, block.data(), static_cast<std::size_t>(chunk), at);
      ::pwrite(fd, block.data(), static_cast<std::size_t>(chunk), at - gap);
    }
    if (::ftruncate(fd, length - gap) != 0) state.SkipWithError("ftruncate");
    ::fdatasync(fd);
    ::unlink(side.c_str());
  }
  ::close(fd);
  state.SetBytesProcessed(state.iterations() * state.range(0) * static_cast<int64_t>(kLine));
}

BENCHMARK(BM_AppendVoucherFloor)
    ->Arg(kJournalLines)
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AppendVoucherCrashSafe)
    ->Arg(kJournalLines)
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AppendVoucherCrashSafeSyncsSkipped)
    ->Arg(kJournalLines)
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);
// Floor and crash-safe alternate, so that a change in the disk's speed meets both.
BENCHMARK(BM_FrontInsertFloor)->Arg(kJournalLines)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrontInsertCrashSafe)
    ->Arg(kJournalLines)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrontRemoveFloor)->Arg(kJournalLines)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrontRemoveCrashSafe)
    ->Arg(kJournalLines)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallymoor

BENCHMARK_MAIN();
