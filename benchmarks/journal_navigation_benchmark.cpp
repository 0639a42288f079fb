// How long the voucher page waits when it steps through a journal of 1,000,000 lines: read
// last, read previous, read next and select voucher, each with the open and close of its
// set, as the form runs them. Each must stay under 5 ms. The floor is the least the same
// step needs, measured in the same run: open and lock the file, read the 8 lines of one
// voucher whose place is known, close.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "journal/voucher_navigation.h"
#include "record-store/record_store.h"
#include "records/journal_line_record.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

constexpr std::size_t kLines = 1'000'000;
constexpr double kLimitMs = 5.0;

// A journal of kLines lines in vouchers of 1 to 8 lines, 20 vouchers a day from 1 January
// 2000, and a sample of its keys in random order.
struct GeneratedJournal {
  GeneratedJournal() : store(start.path()) {
    std::filesystem::create_directories(start / "data/A");
    store.administrationDirectory = start / "data/A/";
    std::ofstream out(start / "data/A/book.vlt", std::ios::binary);
    std::mt19937 random(7);
    const std::chrono::sys_days first = std::chrono::sys_days(
        Date{std::chrono::year(2000), std::chrono::month(1), std::chrono::day(1)});
    std::size_t lines = 0;
    for (std::size_t v = 0; lines < kLines; ++v) {
      JournalLineRecord line;
      line.date = DateToText(Date{first + std::chrono::days(v / 20)});
      char entry[8];
      std::snprintf(entry, sizeof entry, "%05zu", v % 20);
      line.entryNumber = entry;
      line.journalName = "Day book";
      line.accountNumber = "1000           ";
      line.debit = 10;
      const std::size_t count = std::min<std::size_t>(1 + random() % 8, kLines - lines);
      const Bytes bytes = line.encode();
      for (std::size_t i = 0; i < count; ++i)
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
      lines += count;
      if (random() % 200 == 0) keys.push_back(keyOf(line));
    }
    std::shuffle(keys.begin(), keys.end(), random);
  }
  std::string path() const { return start / "data/A/book.vlt"; }
  const VoucherKey& key(std::size_t i) const { return keys[i % keys.size()]; }

  testing::TempDirectory start;
  RecordStore store;
  std::vector<VoucherKey> keys;
};

GeneratedJournal& journal() {
  static GeneratedJournal generated;
  return generated;
}

double floorMs = 0;

// Runs `step` once per iteration and reports its mean time, its ratio to the floor, and an
// error when it is over the limit.
template <typename Step>
void measure(benchmark::State& state, Step step) {
  GeneratedJournal& j = journal();
  std::size_t i = 0;
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) {
    FileSet set(j.store, "JVO");
    if (!set.ok()) state.SkipWithError("open");
    benchmark::DoNotOptimize(step(j.store.file(FileCode::JVO), j, i++));
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count() /
      static_cast<double>(state.iterations());
  state.counters["mean_ms"] = ms;
  if (floorMs > 0) state.counters["x_floor"] = ms / floorMs;
  if (ms > kLimitMs) state.SkipWithError("slower than 5 ms");
}

void BM_VoucherFloor(benchmark::State& state) {
  GeneratedJournal& j = journal();
  std::vector<char> lines(8 * JournalLineRecord::kSize);
  std::mt19937 random(11);
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) {
    int fd = ::open(j.path().c_str(), O_RDWR | O_CLOEXEC);
    ::flock(fd, LOCK_EX | LOCK_NB);
    const off_t at = static_cast<off_t>((random() % (kLines - 8)) * JournalLineRecord::kSize);
    benchmark::DoNotOptimize(::pread(fd, lines.data(), lines.size(), at));
    ::close(fd);
  }
  floorMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count() /
      static_cast<double>(state.iterations());
  state.counters["mean_ms"] = floorMs;
}

void BM_ReadLastVoucher(benchmark::State& state) {
  measure(state, [](RecordFile& f, GeneratedJournal&, std::size_t) { return readLastVoucher(f); });
}

void BM_ReadPreviousVoucher(benchmark::State& state) {
  measure(state, [](RecordFile& f, GeneratedJournal& j, std::size_t i) {
    return readPreviousVoucher(f, j.key(i));
  });
}

void BM_ReadNextVoucher(benchmark::State& state) {
  measure(state, [](RecordFile& f, GeneratedJournal& j, std::size_t i) {
    return readNextVoucher(f, j.key(i));
  });
}

void BM_SelectVoucher(benchmark::State& state) {
  measure(state, [](RecordFile& f, GeneratedJournal& j, std::size_t i) {
    const VoucherKey& key = j.key(i);
    // Half of the selections name a key that is not in the journal.
    return selectVoucher(f, TextToDate(key.date()), i % 2 ? key.entryNumber() : "00003x");
  });
}

BENCHMARK(BM_VoucherFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadLastVoucher)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadPreviousVoucher)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadNextVoucher)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectVoucher)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tallymoor

BENCHMARK_MAIN();
