// How long the ledger card of the busiest account takes at 1,000,000 journal lines over 150
// accounts in a book year of 12 periods, the busiest account on about 140,000 of them: under
// 300 ms for one period's card, reported beside one sequential read of the whole journal
// measured in the same run. Also reported, without a limit: the busiest card of a book year
// of one period (every line of the account), and the cards of every account (one pass over
// the period's lines per batch of accounts, never one walk per account).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "generated_books.h"
#include "journal/blank_padded_text.h"
#include "peak_memory.h"
#include "record-store/conversions.h"
#include "record-store/record_store.h"
#include "records/journal_line_record.h"
#include "reports/ledger_card_report.h"
#include "sequential_read_floor.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

constexpr std::size_t kLines = 1'000'000;
constexpr int kAccounts = 150;
// The first line of a voucher goes to the busiest account this often, so that it holds about
// 140,000 of the lines.
constexpr double kBusiestShare = 0.28;
constexpr double kCardLimitMs = 300;
constexpr const char* kBusiestAccount = "1000";

const char* kTemplate =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\n"
    "{\\fonttbl{\\f0\\fswiss Arial;}}\n"
    "<Header>\n"
    "\\pard\\fs28\\b <Company>\\b0\\par\n"
    "<Subheader1>\n"
    "\\pard\\fs20\\b <gln> <glname>, <curperd> <Firstdate> - <Lastdate>\\b0\\par\n"
    "<FromBS>\n"
    "\\pard\\fs20 <gld>\\tab <desc>\\tab <debit>\\tab <credit>\\par\n"
    "<FromP&L>\n"
    "\\pard\\fs20 <gld>\\tab <desc>\\tab <debit>\\tab <credit>\\par\n"
    "<Detail1>\n"
    "\\pard\\fs20 <entry>\\tab <glname>\\tab <cost>\\tab <desc>\\tab <debit>\\tab <credit>\\par\n"
    "<ToBS>\n"
    "\\pard\\fs20 <gld>\\tab <desc>\\tab <debit>\\tab <credit>\\par\n"
    "<ToP&L>\n"
    "\\pard\\fs20 <gld>\\tab <desc>\\tab <debit>\\tab <credit>\\par\n"
    "<Subtotal1>\n"
    "\\pard\\fs20 Carried forward\\tab <debit>\\tab <credit>\\par\n"
    "<Subtotal1nextpage>\n"
    "\\pard\\fs20 Brought forward\\tab <debit>\\tab <credit>\\par\n"
    "<Total1>\n"
    "\\pard\\fs20\\b Total <gln>\\tab <debit>\\tab <credit>\\b0\\par\n"
    "<Footer>\n"
    "\\pard\\qc\\fs16 <Pagenumber>\\par\n"
    "\\pard\\par\n"
    "}\n";

// A journal of kLines lines whose vouchers debit the busiest account kBusiestShare of the
// time; every other line goes to one of the other accounts at random.
GeneratedBooks& books() {
  static GeneratedBooks generated(kLines, kAccounts, 17, [](std::mt19937& random, bool debitLine) {
    std::bernoulli_distribution busiest(kBusiestShare);
    if (debitLine && busiest(random)) return std::string(kBusiestAccount);
    return std::to_string(1001 + random() % (kAccounts - 1));
  });
  return generated;
}

double floorMs = 0;

// One sequential read of the whole journal in 1 MiB blocks.
void BM_JournalReadFloor(benchmark::State& state) {
  floorMs = measureSequentialRead(state, books().journalPath());
  state.counters["busiest_lines"] = static_cast<double>(books().linesOf[kBusiestAccount]);
}

ListPeriod month(int period) {
  const std::string mm = (period < 10 ? "0" : "") + std::to_string(period);
  const std::string next = period == 12 ? "20250101"
                                        : std::string("2024") + (period < 9 ? "0" : "") +
                                              std::to_string(period + 1) + "01";
  ListPeriod listed;
  listed.label = "2024-" + mm + "/12";
  listed.bounds = PeriodBounds{"20231231", "2024" + mm + "01", next};
  return listed;
}

// A book year of one period: the card holds every line of the account.
ListPeriod wholeYear() {
  ListPeriod listed;
  listed.label = "2024-01/01";
  listed.bounds = PeriodBounds{"20231231", "20240101", "20250101"};
  return listed;
}

// The cards of `accounts` for period `period`, with the open and close of the journal.
void printCards(benchmark::State& state, const ListPeriod& period, bool everyAccount,
                bool limited) {
  GeneratedBooks& b = books();
  LedgerCardRequest request;
  request.period = period;
  request.chart = &b.accounts;
  request.categories = &b.categories;
  for (const GlAccountRecord& a : b.accounts)
    if (everyAccount || a.number == kBusiestAccount)
      request.accounts.push_back({a.number, a.caption});
  const ReportTemplate reportTemplate = parseReportTemplate(kTemplate);
  const TagValues common{{"<Company>", "Generated"}};
  std::size_t pages = 0;
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) {
    FileSet set(b.store, "JVO");
    const PrintedReport report =
        printLedgerCards(reportTemplate, common, request, b.store.file(FileCode::JVO));
    pages = static_cast<std::size_t>(report.pages);
    benchmark::DoNotOptimize(report);
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count() /
      static_cast<double>(state.iterations());
  state.counters["mean_ms"] = ms;
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["peak_rss_mib"] = static_cast<double>(peakResidentMiB());
  if (floorMs > 0) state.counters["x_floor"] = ms / floorMs;
  if (limited && ms > kCardLimitMs)
    state.SkipWithError(("the card took " + std::to_string(ms) + " ms, more than 300").c_str());
}

void BM_BusiestCardFirstPeriod(benchmark::State& state) {
  printCards(state, month(1), false, true);
}
void BM_BusiestCardLastPeriod(benchmark::State& state) {
  printCards(state, month(12), false, true);
}
void BM_BusiestCardWholeYear(benchmark::State& state) {
  printCards(state, wholeYear(), false, false);
}
void BM_EveryCardOfOnePeriod(benchmark::State& state) { printCards(state, month(6), true, false); }
void BM_EveryCardOfTheWholeYear(benchmark::State& state) {
  printCards(state, wholeYear(), true, false);
}

BENCHMARK(BM_JournalReadFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusiestCardFirstPeriod)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusiestCardLastPeriod)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusiestCardWholeYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveryCardOfOnePeriod)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveryCardOfTheWholeYear)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallymoor

BENCHMARK_MAIN();
