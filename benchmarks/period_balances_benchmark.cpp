// How long the trial balance of one period takes to compute at 1,000,000 journal lines over
// 150 accounts in a book year of 12 periods: at most 3 times one sequential read of the
// whole journal, measured in the same run, and without loading the journal into memory
// (the peak resident size of the process is reported and must stay under 64 MiB).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "generated_books.h"
#include "journal/blank_padded_text.h"
#include "peak_memory.h"
#include "record-store/conversions.h"
#include "record-store/record_store.h"
#include "records/journal_line_record.h"
#include "reports/account_placement.h"
#include "reports/period_balances.h"
#include "sequential_read_floor.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

constexpr std::size_t kLines = 1'000'000;
constexpr int kAccounts = 150;
constexpr double kFloorFactor = 3.0;
constexpr long kMemoryLimitMiB = 64;

// A journal of kLines lines over kAccounts accounts, each line's account drawn at random.
GeneratedBooks& books() {
  static GeneratedBooks generated(kLines, kAccounts, 11, [](std::mt19937& random, bool) {
    return std::to_string(1000 + random() % kAccounts);
  });
  return generated;
}

double floorMs = 0;

// One sequential read of the whole journal in 1 MiB blocks.
void BM_JournalReadFloor(benchmark::State& state) {
  floorMs = measureSequentialRead(state, books().journalPath());
}

// The balances of period `period` (1 to 12) of 2024, with the open and close of the journal.
void computeMonth(benchmark::State& state, int period) {
  GeneratedBooks& b = books();
  const std::string month = (period < 10 ? "0" : "") + std::to_string(period);
  const std::string next = period == 12 ? "20250101"
                                        : std::string("2024") + (period < 9 ? "0" : "") +
                                              std::to_string(period + 1) + "01";
  const PeriodBounds bounds{"20231231", "2024" + month + "01", next};
  const AccountPlacement placement = placeAccounts(b.categories, b.accounts, bounds);
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) {
    FileSet set(b.store, "JVO");
    const PeriodBalances balances = computePeriodBalances(
        placement, bounds, "2024-" + month + "/12", {}, b.store.file(FileCode::JVO));
    if (balances.balanceClosing != balances.profitClosing) state.SkipWithError("out of balance");
    benchmark::DoNotOptimize(balances);
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count() /
      static_cast<double>(state.iterations());
  state.counters["mean_ms"] = ms;
  state.counters["peak_rss_mib"] = static_cast<double>(peakResidentMiB());
  if (floorMs > 0) {
    state.counters["x_floor"] = ms / floorMs;
    if (ms > kFloorFactor * floorMs) state.SkipWithError("slower than 3 sequential reads");
  }
  if (peakResidentMiB() > kMemoryLimitMiB) state.SkipWithError("more than 64 MiB resident");
}

void BM_FirstPeriod(benchmark::State& state) { computeMonth(state, 1); }
void BM_LastPeriod(benchmark::State& state) { computeMonth(state, 12); }

BENCHMARK(BM_JournalReadFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPeriod)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LastPeriod)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallymoor

BENCHMARK_MAIN();
