#pragma once
// The least any scan of a file costs: the whole file read in 1 MiB blocks, the floor the
// scans of the journal are measured against in the same run.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace tallymoor {

// Runs the benchmark's iterations, each reading `path` whole; the mean time in ms.
inline double measureSequentialRead(benchmark::State& state, const std::string& path) {
  std::vector<char> block(1 << 20);
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    off_t at = 0;
    ssize_t got;
    while ((got = ::pread(fd, block.data(), block.size(), at)) > 0) at += got;
    ::close(fd);
    benchmark::DoNotOptimize(at);
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count() /
      static_cast<double>(state.iterations());
  state.counters["mean_ms"] = ms;
  return ms;
}

}  // namespace tallymoor
