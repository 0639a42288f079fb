#pragma once
// Journals written by a test: lines named by date, entry number and a tag in their line
// text, so that a test can say which lines a file holds, in which order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record-store/record_file.h"
#include "records/journal_line_record.h"
#include "support/record_file_contents.h"
#include "support/temp_directory.h"

namespace tallymoor::testing {

// A line as a test writes it: "20240102 9 a" is date 20240102, entry number "9", tag "a".
struct Line {
  std::string date;
  std::string entry;
  std::string tag;
  bool operator==(const Line&) const = default;
};

inline void PrintTo(const Line& l, std::ostream* out) {
  *out << l.date << ' ' << l.entry << ' ' << l.tag;
}

inline JournalLineRecord recordOf(const Line& l) {
  JournalLineRecord r;
  r.date = l.date;
  r.entryNumber = l.entry;
  r.lineText = l.tag;
  r.accountNumber = "1000";
  r.debit = 1;
  return r;
}

inline std::vector<JournalLineRecord> recordsOf(const std::vector<Line>& lines) {
  std::vector<JournalLineRecord> records;
  for (const Line& l : lines) records.push_back(recordOf(l));
  return records;
}

inline Line lineOf(const JournalLineRecord& r) { return {r.date, r.entryNumber, r.lineText}; }

inline std::vector<Line> linesOf(const std::vector<JournalLineRecord>& records) {
  std::vector<Line> lines;
  for (const JournalLineRecord& r : records) lines.push_back(lineOf(r));
  return lines;
}

// `count` lines of one voucher tagged prefix + 1, prefix + 2, ...
inline std::vector<Line> voucher(const std::string& date, const std::string& entry,
                                 const std::string& prefix, int count) {
  std::vector<Line> lines;
  for (int i = 1; i <= count; ++i) lines.push_back({date, entry, prefix + std::to_string(i)});
  return lines;
}

inline std::vector<Line> joined(std::initializer_list<std::vector<Line>> parts) {
  std::vector<Line> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A journal file in a directory of its own, opened on its own change set.
class JournalOnDisk {
 public:
  explicit JournalOnDisk(const std::vector<JournalLineRecord>& records) {
    writeRecords(path(), records);
    reopen();
  }
  explicit JournalOnDisk(const std::vector<Line>& lines) : JournalOnDisk(recordsOf(lines)) {}

  RecordFile& file() { return file_; }
  std::string path() const { return directory_ / "book.vlt"; }
  std::string bytes() const { return readFile(path()); }
  // Commits what the channel changed and opens the file again.
  void reopen() {
    file_.close();
    ASSERT_EQ(file_.open(path(), JournalLineRecord::kSize), 0);
  }
  // The lines the file holds now, as a new open reads them.
  std::vector<Line> lines() {
    reopen();
    std::vector<Line> result;
    for (const Bytes& bytes : file_.readAll())
      result.push_back(lineOf(JournalLineRecord::decode(bytes)));
    return result;
  }

 private:
  TempDirectory directory_;
  RecordFile file_;
};

}  // namespace tallymoor::testing
