// How long the partner form's searches take on a file of 10,000 partners: a text near the
// end, a text that matches nothing (both read the whole file), a number alone (one seek) and
// the all-empty first page. Each must answer well within 50 ms. The floor is the least a
// search of the whole file needs: opening it and reading its bytes in 1 MiB blocks, timed in
// the same run; "x_floor" is a search's time over that floor.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "partners/partner_file.h"
#include "partners/partner_search.h"
#include "record-store/record_store.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

constexpr std::size_t kPartners = 10000;
constexpr std::int32_t kStartValue = 10000;

const char* const kWords[] = {"Harbour", "Willow",  "Granite", "Meadow",  "Copper",
                              "Lantern", "Orchard", "Falcon",  "Thistle", "Beacon"};

// One administration with a customer file of kPartners partners, made once for the run.
struct PartnerFile {
  PartnerFile() : store(start.path()) {
    std::filesystem::create_directories(start / "data/A");
    store.administrationDirectory = start / "data/A/";
    std::vector<Bytes> records;
    for (std::size_t i = 0; i < kPartners; ++i) {
      PartnerRecord p;
      p.name = std::string(kWords[i % 10]) + " " + kWords[(i / 10) % 10] + " Trading " +
               std::to_string(i);
      p.ourNumber = kStartValue + static_cast<std::int32_t>(i);
      p.relationshipType = "CUS";
      p.address = std::to_string(i % 300) + " High Street";
      p.town = kWords[(i / 100) % 10];
      p.bankAccountNumber = "NL" + std::to_string(10 + i % 90) + "BANK" + std::to_string(i);
      p.partnerGroup = "1300";
      p.salesCostGroups[0] = "8000";
      records.push_back(p.encode());
    }
    FileSet set(store, "CUS");
    store.file(FileCode::CUS).rewriteAll(records);
  }
  std::string path() const { return start / "data/A/customer.vlt"; }
  testing::TempDirectory start;
  RecordStore store;
};

PartnerFile& partnerFile() {
  static PartnerFile file;
  return file;
}

// Opens the file and reads all of it in 1 MiB blocks.
void readWholeFile(const std::string& path) {
  std::vector<char> block(1 << 20);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  off_t at = 0;
  for (ssize_t got; (got = ::pread(fd, block.data(), block.size(), at)) > 0;) at += got;
  benchmark::DoNotOptimize(block.data());
  ::close(fd);
}

// The floor in seconds: the fastest of several whole-file block reads.
double floorSeconds() {
  static const double seconds = [] {
    double best = 1e9;
    for (int i = 0; i < 20; ++i) {
      auto began = std::chrono::steady_clock::now();
      readWholeFile(partnerFile().path());
      best = std::min(
          best, std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    }
    return best;
  }();
  return seconds;
}

void runSearch(benchmark::State& state, const PartnerCriteria& criteria, std::size_t rows) {
  PartnerFile& file = partnerFile();
  const double floor = floorSeconds();
  double total = 0;
  for (auto _ : state) {
    auto began = std::chrono::steady_clock::now();
    PartnerPage page = searchPartners(file.store, PartnerKind::Customer, criteria);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (!page.opened || page.rows.size() != rows) state.SkipWithError("unexpected result");
    benchmark::DoNotOptimize(page);
  }
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["x_floor"] = total / static_cast<double>(state.iterations()) / floor;
}

void BM_SearchTextNearTheEnd(benchmark::State& state) {
  // Only the partner at index 9,990 carries this in its name.
  runSearch(state, {"", "", "trading 9990", ""}, 1);
}
BENCHMARK(BM_SearchTextNearTheEnd)->Unit(benchmark::kMillisecond);

void BM_SearchTextMatchingNothing(benchmark::State& state) {
  runSearch(state, {"", "", "no such partner", ""}, 0);
}
BENCHMARK(BM_SearchTextMatchingNothing)->Unit(benchmark::kMillisecond);

void BM_SearchNumberAlone(benchmark::State& state) {
  runSearch(state, {std::to_string(kStartValue + 9990), "", "", ""}, 1);
}
BENCHMARK(BM_SearchNumberAlone)->Unit(benchmark::kMillisecond);

void BM_SearchAllEmptyFirstPage(benchmark::State& state) { runSearch(state, {}, kPartnerPageRows); }
BENCHMARK(BM_SearchAllEmptyFirstPage)->Unit(benchmark::kMillisecond);

void BM_FloorWholeFileBlockRead(benchmark::State& state) {
  const std::string path = partnerFile().path();
  for (auto _ : state) readWholeFile(path);
}
BENCHMARK(BM_FloorWholeFileBlockRead)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tallymoor

BENCHMARK_MAIN();
