// How long the account form waits when it takes an account out of the chart at 1,000,000
// journal lines: the freeze, the journal lines since the freeze, the partners and the two
// balances of one account, with the open and close of the set, as Select runs it. It must
// stay under 300 ms, without a freeze (every line is read) and with a freeze in the middle
// of the journal (the lines since it are found by binary search). The floor, measured in
// the same run, is one sequential read of the whole journal in large blocks.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "accounts/account_use.h"
#include "journal/blank_padded_text.h"
#include "record-store/conversions.h"
#include "record-store/record_store.h"
#include "records/freeze_record.h"
#include "records/journal_line_record.h"
#include "records/partner_record.h"
#include "sequential_read_floor.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

constexpr std::size_t kLines = 1'000'000;
constexpr std::size_t kVouchersPerDay = 20;
constexpr double kLimitMs = 300.0;

void writeBytes(std::ofstream& out, const Bytes& bytes) {
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// A journal of kLines lines in two-line vouchers over 100 accounts, 20 vouchers a day from
// 1 January 2000; 500 customers and 500 suppliers; a freeze file that is empty or holds one
// freeze ending halfway through the journal.
struct GeneratedAdministration {
  GeneratedAdministration() : store(start.path()) {
    std::filesystem::create_directories(start / "data/A");
    store.administrationDirectory = start / "data/A/";
    std::ofstream journal(start / "data/A/book.vlt", std::ios::binary);
    std::mt19937 random(7);
    const std::chrono::sys_days first = std::chrono::sys_days(
        Date{std::chrono::year(2000), std::chrono::month(1), std::chrono::day(1)});
    for (std::size_t v = 0; v < kLines / 2; ++v) {
      JournalLineRecord line;
      line.date = DateToText(Date{first + std::chrono::days(v / kVouchersPerDay)});
      if (v == kLines / 4) middleDate = line.date;
      line.entryNumber = std::to_string(100000 + v % kVouchersPerDay);
      line.journalName = "Day book";
      line.accountNumber = blankPadded(std::to_string(1000 + random() % 100), 15);
      line.debit = 12.34;
      writeBytes(journal, line.encode());
      line.accountNumber = blankPadded(std::to_string(1000 + random() % 100), 15);
      line.debit = 0;
      line.credit = 12.34;
      writeBytes(journal, line.encode());
    }
    for (const char* name : {"customer.vlt", "supplier.vlt"}) {
      std::ofstream partners(start / (std::string("data/A/") + name), std::ios::binary);
      for (int i = 0; i < 500; ++i) {
        PartnerRecord partner;
        partner.name = "Partner " + std::to_string(i);
        partner.partnerGroup = "1300";
        partner.salesCostGroups = {"8000", "8010", "8020"};
        writeBytes(partners, partner.encode());
      }
    }
    withoutFreeze();
  }
  void withoutFreeze() { std::ofstream(start / "data/A/freeze.vlt", std::ios::binary); }
  void withFreezeInTheMiddle() {
    std::ofstream freezes(start / "data/A/freeze.vlt", std::ios::binary);
    FreezeRecord freeze;
    freeze.toDate = middleDate;
    freeze.entries[0].accountNumber = "1042";
    freeze.entries[0].closingNormal = 1000;
    writeBytes(freezes, freeze.encode());
  }
  std::string journalPath() const { return start / "data/A/book.vlt"; }

  testing::TempDirectory start;
  RecordStore store;
  std::string middleDate;
};

GeneratedAdministration& administration() {
  static GeneratedAdministration generated;
  return generated;
}

double floorMs = 0;

template <typename Step>
void measure(benchmark::State& state, Step step) {
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) step();
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count() /
      static_cast<double>(state.iterations());
  state.counters["mean_ms"] = ms;
  if (floorMs > 0) state.counters["x_floor"] = ms / floorMs;
  if (ms > kLimitMs) {
    std::fprintf(stderr, "%.1f ms, %.2f x floor\n", ms, floorMs > 0 ? ms / floorMs : 0.0);
    state.SkipWithError("slower than 300 ms");
  }
}

// The least any scan of the journal costs: the whole file read in 1 MiB blocks.
void BM_JournalReadFloor(benchmark::State& state) {
  floorMs = measureSequentialRead(state, administration().journalPath());
}

void BM_AccountBalancesWithoutFreeze(benchmark::State& state) {
  GeneratedAdministration& a = administration();
  a.withoutFreeze();
  GlAccountRecord account;
  account.number = "1042";
  account.type = "D";
  account.startDate = "19991231";
  measure(state, [&] {
    const AccountUse use = readAccountUse(a.store, account, "");
    if (!use.ok() || use.movement.lines == 0) state.SkipWithError("no lines found");
    benchmark::DoNotOptimize(use.balances);
  });
}

void BM_AccountBalancesWithFreezeInTheMiddle(benchmark::State& state) {
  GeneratedAdministration& a = administration();
  a.withFreezeInTheMiddle();
  GlAccountRecord account;
  account.number = "1042";
  account.type = "D";
  account.startDate = "19991231";
  measure(state, [&] {
    const AccountUse use = readAccountUse(a.store, account, "");
    if (!use.ok() || !use.freezeEnd || use.balances.atLastFreeze != Money::of(1000))
      state.SkipWithError("freeze not read");
    benchmark::DoNotOptimize(use.balances);
  });
  a.withoutFreeze();
}

BENCHMARK(BM_JournalReadFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccountBalancesWithoutFreeze)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccountBalancesWithFreezeInTheMiddle)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallymoor

BENCHMARK_MAIN();
