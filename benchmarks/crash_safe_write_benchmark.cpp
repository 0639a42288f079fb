// What the crash-safe write costs against the least that the same guarantee needs, done by
// hand in the same run: appending a voucher (8 lines) to a journal, and inserting one at its
// front (every line moves). The floor of an append is one write and one sync; the floor of a
// front insert is copying the moved bytes to a side file and syncing it, moving them in
// 1 MiB blocks and syncing the file.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "record-store/record_store.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

constexpr std::size_t kLine = 392;
constexpr std::size_t kVoucher = 8;

// A journal of `lines` lines in a fresh administration directory.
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

void BM_AppendVoucherCrashSafe(benchmark::State& state) {
  Journal journal(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    FileSet set(journal.store, "JVO");
    RecordFile& file = journal.store.file(FileCode::JVO);
    file.insertRecords(file.size(), kNewVoucher);
  }
}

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
  for (auto _ : state) {
    FileSet set(journal.store, "JVO");
    journal.store.file(FileCode::JVO).insertRecords(0, kNewVoucher);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0) * static_cast<int64_t>(kLine));
}

void BM_FrontInsertFloor(benchmark::State& state) {
  Journal journal(static_cast<std::size_t>(state.range(0)));
  const std::string side = journal.path() + ".side";
  int fd = ::open(journal.path().c_str(), O_RDWR);
  constexpr std::size_t kBlock = 1 << 20;
  std::vector<char> block(kBlock);
  std::vector<char> voucher(kVoucher * kLine, 9);
  for (auto _ : state) {
    const off_t length = ::lseek(fd, 0, SEEK_END);
    int sideFd = ::open(side.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    for (off_t at = 0; at < length; at += kBlock) {
      ssize_t n = ::pread(fd, block.data(), kBlock, at);
      if (::write(sideFd, block.data(), static_cast<std::size_t>(n)) != n)
        state.SkipWithError("side");
    }
    ::fdatasync(sideFd);
    const off_t shift = static_cast<off_t>(voucher.size());
    for (off_t remaining = length; remaining > 0;) {
      const off_t chunk = std::min<off_t>(kBlock, remaining);
      remaining -= chunk;
      ::pread(fd, block.data(), static_cast<std::size_t>(chunk), remaining);
      ::pwrite(fd, block.data(), static_cast<std::size_t>(chunk), remaining + shift);
    }
    ::pwrite(fd, voucher.data(), voucher.size(), 0);
    ::fdatasync(fd);
    ::close(sideFd);
    ::unlink(side.c_str());
  }
  ::close(fd);
  state.SetBytesProcessed(state.iterations() * state.range(0) * static_cast<int64_t>(kLine));
}

BENCHMARK(BM_AppendVoucherFloor)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AppendVoucherCrashSafe)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrontInsertFloor)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrontInsertCrashSafe)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallymoor

BENCHMARK_MAIN();
