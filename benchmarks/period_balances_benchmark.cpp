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

// A journal of kLines lines in two-line vouchers over kAccounts accounts, spread evenly over
// 2024 in date order; the chart in two categories.
struct GeneratedBooks {
  GeneratedBooks() : store(start.path()) {
    std::filesystem::create_directories(start / "data/A");
    store.administrationDirectory = start / "data/A/";
    std::ofstream journal(start / "data/A/book.vlt", std::ios::binary);
    std::mt19937 random(11);
    const std::chrono::sys_days first = std::chrono::sys_days(
        Date{std::chrono::year(2024), std::chrono::month(1), std::chrono::day(1)});
    const std::size_t vouchersPerDay = kLines / 2 / 366 + 1;
    auto write = [&](const JournalLineRecord& line) {
      const Bytes bytes = line.encode();
      journal.write(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<std::streamsize>(bytes.size()));
    };
    for (std::size_t v = 0; v < kLines / 2; ++v) {
      JournalLineRecord line;
      line.date = DateToText(Date{first + std::chrono::days(v / vouchersPerDay)});
      line.entryNumber = std::to_string(100000 + v % vouchersPerDay);
      line.accountNumber = blankPadded(std::to_string(1000 + random() % kAccounts), 15);
      line.debit = 0.01 * static_cast<double>(1 + random() % 100000);
      write(line);
      line.accountNumber = blankPadded(std::to_string(1000 + random() % kAccounts), 15);
      line.credit = line.debit;
      line.debit = 0;
      write(line);
    }
    categories = {GlCategoryRecord{}, GlCategoryRecord{}};
    categories[0].name = "Balance";
    categories[0].kind = kBalanceSheetKind;
    categories[1].name = "Result";
    categories[1].kind = kProfitAndLossKind;
    for (int a = 0; a < kAccounts; ++a) {
      GlAccountRecord account;
      account.number = std::to_string(1000 + a);
      account.category = a < kAccounts / 2 ? "Balance" : "Result";
      account.type = a % 2 ? "C" : "D";
      account.startDate = "20200101";
      accounts.push_back(account);
    }
  }
  std::string journalPath() const { return start / "data/A/book.vlt"; }

  testing::TempDirectory start;
  RecordStore store;
  std::vector<GlCategoryRecord> categories;
  std::vector<GlAccountRecord> accounts;
};

GeneratedBooks& books() {
  static GeneratedBooks generated;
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
