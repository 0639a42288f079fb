// Groups of records inserted in key order by real processes, the way vouchers are saved into
// the journal: a writer killed at random moments never leaves a torn or half group, nor loses
// a group whose save had returned; two writers at once never lose or mix each other's groups.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "record-store/record_store.h"
#include "support/killed_writer.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

constexpr std::size_t kRecordSize = 392;
constexpr std::size_t kLongestGroup = 8;

// A record of a group: its key as 16 hex digits (so that bytes compare as keys do), the
// group's id and size, its place in the group, and filler made from both.
Bytes groupRecord(std::uint64_t key, std::uint32_t group, std::size_t size, std::size_t index) {
  // The filler keeps bit 6 clear, so the journal's amounts in it are small numbers.
  Bytes record(kRecordSize, static_cast<std::uint8_t>((group * 7 + index) & 0xBF));
  char text[17];
  std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(key));
  std::memcpy(record.data(), text, 16);
  for (int i = 0; i < 4; ++i) record[16 + i] = static_cast<std::uint8_t>(group >> (8 * i));
  record[20] = static_cast<std::uint8_t>(size);
  record[21] = static_cast<std::uint8_t>(index);
  return record;
}

std::vector<Bytes> group(std::uint64_t key, std::uint32_t id, std::size_t size) {
  std::vector<Bytes> records;
  for (std::size_t i = 0; i < size; ++i) records.push_back(groupRecord(key, id, size, i));
  return records;
}

std::string keyOf(const Bytes& record) { return std::string(record.begin(), record.begin() + 16); }
std::uint32_t groupOf(const Bytes& record) {
  std::uint32_t id = 0;
  for (int i = 0; i < 4; ++i) id |= std::uint32_t{record[16 + i]} << (8 * i);
  return id;
}

// Where a group with `key` goes: after every record whose key is not greater.
std::size_t placeFor(RecordFile& file, const std::string& key) {
  std::size_t low = 0, high = file.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (keyOf(file.readAt(middle)) <= key)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

// Inserts the group in key order in one open set; false when the file stayed in use.
bool insertGroup(RecordStore& store, std::uint64_t key, std::uint32_t id, std::size_t size) {
  FileSet set(store, "JVO");
  if (!set.ok()) return false;
  RecordFile& file = store.file(FileCode::JVO);
  const auto records = group(key, id, size);
  file.insertRecords(placeFor(file, keyOf(records.front())), records);
  set.close();
  return true;
}

// What a check of the file found: the groups in it, or what is wrong.
struct Contents {
  std::string fault;
  std::set<std::uint32_t> groups;
};

// Every group whole (its records together, in order, unchanged), the file in key order.
Contents inspect(const std::vector<Bytes>& records) {
  Contents found;
  for (std::size_t at = 0; at < records.size() && found.fault.empty();) {
    const Bytes& first = records[at];
    const std::uint32_t id = groupOf(first);
    const std::size_t size = first[20];
    const std::string where = "record " + std::to_string(at) + ", group " + std::to_string(id);
    if (at > 0 && keyOf(records[at - 1]) > keyOf(first)) found.fault = where + ": out of order";
    if (size < 1 || size > kLongestGroup || at + size > records.size())
      found.fault = where + ": torn";
    else if (!found.groups.insert(id).second)
      found.fault = where + ": present twice";
    for (std::size_t i = 0; i < size && found.fault.empty(); ++i)
      if (records[at + i] != groupRecord(std::stoull(keyOf(first), nullptr, 16), id, size, i))
        found.fault = where + ": line " + std::to_string(i) + " missing or damaged";
    at += size;
  }
  return found;
}

class OrderedInsertProcessTest : public ::testing::Test {
 protected:
  OrderedInsertProcessTest() { std::filesystem::create_directories(directory()); }
  std::string directory() const { return start / "data/ADM1/"; }
  std::string journalPath() const { return directory() + "book.vlt"; }
  std::unique_ptr<RecordStore> store() const {
    auto result = std::make_unique<RecordStore>(start.path());
    result->administrationDirectory = directory();
    return result;
  }
  // Opens the file as the next user would (which recovers it) and reads it whole.
  std::vector<Bytes> reopened() {
    auto owned = store();
    FileSet set(*owned, "JVO");
    EXPECT_TRUE(set.ok()) << owned->openFailureMessage();
    if (!set.ok()) return {};
    return owned->file(FileCode::JVO).readAll();
  }
  bool rollbackCopiesLeft() const {
    for (const auto& entry : std::filesystem::directory_iterator(directory()))
      if (entry.path().extension() == ".rollback") return true;
    return false;
  }

  testing::TempDirectory start;
};

TEST_F(OrderedInsertProcessTest, AWriterKilledAtRandomMomentsLeavesWholeGroupsAndKeepsSavedOnes) {
  std::mt19937_64 random(20261213);
  {
    // 2000 groups of 4 to begin with, so that an insert moves megabytes in several blocks.
    std::map<std::uint64_t, std::uint32_t> keys;
    while (keys.size() < 2000) keys.emplace(random() >> 1, 0);
    std::vector<Bytes> records;
    std::uint32_t id = 1;
    for (const auto& [key, unused] : keys)
      for (const Bytes& record : group(key, id++, 4)) records.push_back(record);
    auto owned = store();
    FileSet set(*owned, "JVO");
    ASSERT_TRUE(set.ok());
    owned->file(FileCode::JVO).rewriteAll(records);
  }
  std::set<std::uint32_t> returned;
  std::size_t groupsBefore = 2000;
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::uint64_t seed = random();
    std::mt19937_64 childRandom(seed);
    auto owned = store();
    // Groups of 1 to 8; every third one sorts after all others, so it is appended.
    const std::set<std::uint32_t> savedThisRound = testing::runKilledWriter(
        [&](std::uint32_t id) {
          const std::uint64_t key =
              id % 3 == 0 ? (std::uint64_t{1} << 63) + id : childRandom() >> 1;
          return insertGroup(*owned, key, id, 1 + childRandom() % kLongestGroup);
        },
        100000 * static_cast<std::uint32_t>(round + 1), random, 40000);
    returned.insert(savedThisRound.begin(), savedThisRound.end());

    const std::vector<Bytes> records = reopened();
    EXPECT_EQ(std::filesystem::file_size(journalPath()) % kRecordSize, 0u);
    EXPECT_FALSE(rollbackCopiesLeft());
    const Contents found = inspect(records);
    ASSERT_EQ(found.fault, "");
    for (std::uint32_t saved : returned)
      ASSERT_TRUE(found.groups.contains(saved)) << "group " << saved << " was saved and is lost";
    EXPECT_GE(found.groups.size(), groupsBefore);
    groupsBefore = found.groups.size();
  }
  // Every writer saved before it was killed.
  EXPECT_GE(returned.size(), 50u);
}

TEST_F(OrderedInsertProcessTest, TwoWritersAtOnceEachKeepAllTheirGroups) {
  constexpr std::uint32_t kGroupsEach = 500;
  testing::runWritersAtOnce(2, [&](int w) {
    std::mt19937_64 random(static_cast<std::uint64_t>(w) + 77);
    auto owned = store();
    for (std::uint32_t i = 0; i < kGroupsEach; ++i) {
      const std::uint32_t id = static_cast<std::uint32_t>(w + 1) * 10000 + i;
      const std::uint64_t key = random() >> 1;
      const std::size_t size = 1 + random() % kLongestGroup;
      // "In use" after all attempts: the user would try again, and so does the writer.
      try {
        while (!insertGroup(*owned, key, id, size)) {
        }
      } catch (const std::exception& e) {
        std::fprintf(stderr, "writer %d: %s\n", w, e.what());
        return false;
      }
    }
    return true;
  });
  const Contents found = inspect(reopened());
  ASSERT_EQ(found.fault, "");
  EXPECT_EQ(found.groups.size(), 2 * kGroupsEach);
  for (std::uint32_t w = 1; w <= 2; ++w)
    for (std::uint32_t i = 0; i < kGroupsEach; ++i)
      EXPECT_TRUE(found.groups.contains(w * 10000 + i)) << "group " << w * 10000 + i;
  EXPECT_FALSE(rollbackCopiesLeft());
}

}  // namespace
}  // namespace tallymoor
