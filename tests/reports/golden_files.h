#pragma once
// Golden files of the report tests: the expected output, kept in tests/reports/golden/.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace tallymoor {

inline const std::string kGoldenFileDir = TALLYMOOR_SOURCE_DIR "/tests/reports/golden/";

// The whole file, byte for byte; empty when it cannot be read.
inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Compares with the golden file `name`; TALLYMOOR_UPDATE_GOLDEN=1 writes it instead (then read
// it through before committing it).
inline void expectGolden(const std::string& name, const std::string& actual) {
  const std::string path = kGoldenFileDir + name;
  if (std::getenv("TALLYMOOR_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(path, std::ios::binary) << actual;
  }
  EXPECT_EQ(actual, readFile(path)) << "golden file " << path;
}

}  // namespace tallymoor
