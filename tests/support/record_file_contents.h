#pragma once
// The bytes of a record file that holds these records, in order: what a test writes as a
// fixture or expects a save to leave.

#include <initializer_list>
#include <string>
#include <vector>

#include "support/temp_directory.h"

namespace tallymoor::testing {

template <typename Record>
std::string fileOf(const std::vector<Record>& records) {
  std::string contents;
  for (const Record& record : records) {
    const auto bytes = record.encode();
    contents.append(bytes.begin(), bytes.end());
  }
  return contents;
}

template <typename Record>
std::string fileOf(std::initializer_list<Record> records) {
  return fileOf(std::vector<Record>(records));
}

// Writes a record file that holds these records.
template <typename Record>
void writeRecords(const std::string& path, const std::vector<Record>& records) {
  writeFile(path, fileOf(records));
}

}  // namespace tallymoor::testing
