#pragma once
// Golden files of the report tests: templates and the reports expected from them, in
// tests/reports/golden/. TALLYMOOR_UPDATE_GOLDEN=1 rewrites the expected reports instead of
// comparing (then read them through before committing them).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace tallymoor::testing {

inline const std::string kGoldenDir = TALLYMOOR_SOURCE_DIR "/tests/reports/golden/";

inline std::string readGoldenFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void expectGolden(const std::string& name, const std::string& actual) {
  const std::string path = kGoldenDir + name;
  if (std::getenv("TALLYMOOR_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(path, std::ios::binary) << actual;
  }
  EXPECT_EQ(actual, readGoldenFile(path)) << "golden file " << path;
}

}  // namespace tallymoor::testing
