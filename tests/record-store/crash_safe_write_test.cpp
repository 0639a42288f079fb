// Every change the record store makes is all or nothing: a fault at any call (EIO, a full
// disk, a short write) leaves the files exactly as before, and a crash at any call leaves
// them as before or as after once they are opened again.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>

#include "record-store/record_store.h"
#include "record-store/rollback_log.h"
#include "record-store/system_error.h"
#include "support/child_process.h"
#include "support/faulty_file_system.h"
#include "support/power_loss_file_system.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

using testing::ChildEnd;
using testing::Fault;
using testing::FaultyFileSystem;
using testing::InstalledFileSystem;
using testing::kChildThrew;
using testing::PowerLossFileSystem;
using testing::readFile;
using testing::runInChild;
using testing::startInChild;
using testing::TempDirectory;
using testing::waitForChild;
using testing::writeFile;

// `count` records of `size` bytes, each filled with a byte made from `seed` and its place.
std::vector<Bytes> records(std::size_t count, std::size_t size, int seed) {
  std::vector<Bytes> result;
  for (std::size_t i = 0; i < count; ++i)
    result.emplace_back(size, static_cast<std::uint8_t>(seed * 31 + i));
  return result;
}

std::string joined(const std::vector<Bytes>& parts) {
  std::string result;
  for (const Bytes& part : parts) result.append(part.begin(), part.end());
  return result;
}

// A change of the files of one open set, from a known before to a known after.
struct Scenario {
  const char* name;
  const char* set;
  std::map<std::string, std::string> before;  // file name in the administration directory
  std::function<void(RecordStore&)> change;
  std::map<std::string, std::string> after;
};

std::vector<Scenario> scenarios() {
  const auto a = records(5, 134, 1);
  const auto b = records(3, 134, 2);
  std::vector<Bytes> journal = records(3000, 392, 3);  // three move blocks
  std::vector<Bytes> inserted = records(8, 392, 4);
  std::vector<Bytes> frontInserted = inserted;
  frontInserted.insert(frontInserted.end(), journal.begin(), journal.end());
  std::vector<Bytes> appended = journal;
  appended.insert(appended.end(), inserted.begin(), inserted.end());
  std::vector<Bytes> appendedAndInserted = inserted;
  appendedAndInserted.insert(appendedAndInserted.end(), appended.begin(), appended.end());
  std::vector<Bytes> removed = journal;
  removed.erase(removed.begin() + 100, removed.begin() + 108);
  std::vector<Bytes> written = b;
  written[1] = Bytes(134, 0xEE);
  written.push_back(Bytes(134, 0xDD));
  const auto invoices = records(4, 224, 5);
  std::vector<Bytes> invoicesAfter = invoices;
  invoicesAfter[2] = Bytes(224, 0x77);

  return {
      {"a whole-file rewrite that grows",
       "GLC",
       {{"ledgerct.vlt", joined(b)}},
       [a](RecordStore& s) { s.file(FileCode::GLC).rewriteAll(a); },
       {{"ledgerct.vlt", joined(a)}}},
      {"a whole-file rewrite that shrinks",
       "GLC",
       {{"ledgerct.vlt", joined(a)}},
       [b](RecordStore& s) { s.file(FileCode::GLC).rewriteAll(b); },
       {{"ledgerct.vlt", joined(b)}}},
      {"a record overwritten and one appended",
       "GLC",
       {{"ledgerct.vlt", joined(b)}},
       [](RecordStore& s) {
         RecordFile& f = s.file(FileCode::GLC);
         f.writeAt(1, Bytes(134, 0xEE));
         f.writeAt(3, Bytes(134, 0xDD));
       },
       {{"ledgerct.vlt", joined(written)}}},
      {"a cut to nothing",
       "GLC",
       {{"ledgerct.vlt", joined(a)}},
       [](RecordStore& s) {
         s.file(FileCode::GLC).seek(0);
         s.file(FileCode::GLC).truncate();
       },
       {{"ledgerct.vlt", ""}}},
      {"eight lines inserted at the front of an ordered file",
       "JVO",
       {{"book.vlt", joined(journal)}},
       [inserted](RecordStore& s) { s.file(FileCode::JVO).insertRecords(0, inserted); },
       {{"book.vlt", joined(frontInserted)}}},
      {"eight lines appended to an ordered file",
       "JVO",
       {{"book.vlt", joined(journal)}},
       [inserted](RecordStore& s) {
         RecordFile& f = s.file(FileCode::JVO);
         f.insertRecords(f.size(), inserted);
       },
       {{"book.vlt", joined(appended)}}},
      {"eight lines appended to an empty file",
       "JVO",
       {{"book.vlt", ""}},
       [inserted](RecordStore& s) { s.file(FileCode::JVO).insertRecords(0, inserted); },
       {{"book.vlt", joined(inserted)}}},
      // The append goes first and is then no longer the whole change.
      {"eight lines appended, then the same eight inserted at the front",
       "JVO",
       {{"book.vlt", joined(journal)}},
       [inserted](RecordStore& s) {
         RecordFile& f = s.file(FileCode::JVO);
         f.insertRecords(f.size(), inserted);
         f.insertRecords(0, inserted);
       },
       {{"book.vlt", joined(appendedAndInserted)}}},
      {"eight lines appended and another file changed in one set",
       "JVO;INV",
       {{"book.vlt", joined(journal)}, {"invsum.vlt", joined(invoices)}},
       [inserted](RecordStore& s) {
         RecordFile& f = s.file(FileCode::JVO);
         f.insertRecords(f.size(), inserted);
         s.file(FileCode::INV).writeAt(2, Bytes(224, 0x77));
       },
       {{"book.vlt", joined(appended)}, {"invsum.vlt", joined(invoicesAfter)}}},
      {"eight lines removed from an ordered file",
       "JVO",
       {{"book.vlt", joined(journal)}},
       [](RecordStore& s) { s.file(FileCode::JVO).removeRecords(100, 8); },
       {{"book.vlt", joined(removed)}}},
      {"two files changed in one set",
       "JVO;INV",
       {{"book.vlt", joined(journal)}, {"invsum.vlt", joined(invoices)}},
       [inserted](RecordStore& s) {
         s.file(FileCode::JVO).insertRecords(0, inserted);
         s.file(FileCode::INV).writeAt(2, Bytes(224, 0x77));
       },
       {{"book.vlt", joined(frontInserted)}, {"invsum.vlt", joined(invoicesAfter)}}},
      {"eight lines removed from one file and a record appended to another in one set",
       "JVO;INV",
       {{"book.vlt", joined(journal)}, {"invsum.vlt", joined(invoices)}},
       [](RecordStore& s) {
         s.file(FileCode::JVO).removeRecords(100, 8);
         RecordFile& f = s.file(FileCode::INV);
         f.insertRecords(f.size(), {Bytes(224, 0x77)});
       },
       {{"book.vlt", joined(removed)}, {"invsum.vlt", joined(invoices) + std::string(224, 0x77)}}},
      // The first file changed is the one that opens later: recovery through the earlier one
      // must not wait for a lock that its own open set holds.
      {"two files changed in one set, the later one first",
       "JVO;INV",
       {{"book.vlt", joined(journal)}, {"invsum.vlt", joined(invoices)}},
       [inserted](RecordStore& s) {
         s.file(FileCode::INV).writeAt(2, Bytes(224, 0x77));
         s.file(FileCode::JVO).insertRecords(0, inserted);
       },
       {{"book.vlt", joined(frontInserted)}, {"invsum.vlt", joined(invoicesAfter)}}},
  };
}

class CrashSafeWriteTest : public ::testing::Test {
 protected:
  CrashSafeWriteTest() { std::filesystem::create_directories(directory()); }

  std::string directory() const { return start / "data/ADM1/"; }
  std::unique_ptr<RecordStore> store() const {
    auto result = std::make_unique<RecordStore>(start.path());
    result->administrationDirectory = directory();
    return result;
  }
  void lay(const std::map<std::string, std::string>& files) {
    for (const auto& entry : std::filesystem::directory_iterator(directory()))
      std::filesystem::remove(entry.path());
    for (const auto& [name, contents] : files) writeFile(directory() + name, contents);
  }
  // Runs the scenario's change in its own open set; the error it ended with, if any.
  static std::string run(const Scenario& scenario, RecordStore& s) {
    try {
      FileSet set(s, scenario.set);
      if (!set.ok()) return s.openFailureMessage();
      scenario.change(s);
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  }
  enum class Reopen { OneByOne, OneByOneReversed, AllInOneSet };
  // The files as the next opens find them: each in a set of its own (in file order or
  // reversed), or all in the scenario's set.
  std::map<std::string, std::string> reopened(const Scenario& scenario, Reopen how) {
    std::vector<std::string> names;
    for (const auto& [name, contents] : scenario.before) names.push_back(name);
    if (how == Reopen::OneByOneReversed) std::reverse(names.begin(), names.end());
    auto owned = store();
    RecordStore& s = *owned;
    if (how == Reopen::AllInOneSet) {
      FileSet set(s, scenario.set);
      EXPECT_TRUE(set.ok()) << s.openFailureMessage();
    }
    for (const std::string& name : names) {
      if (how == Reopen::AllInOneSet) break;
      const char* code = name == "book.vlt" ? "JVO" : name == "invsum.vlt" ? "INV" : "GLC";
      FileSet set(s, code);
      EXPECT_TRUE(set.ok()) << s.openFailureMessage();
    }
    std::map<std::string, std::string> result;
    for (const std::string& name : names) result[name] = readFile(directory() + name);
    return result;
  }
  // How many file system calls the scenario's change makes when nothing fails; 0 when it
  // failed without a fault.
  std::size_t callsOf(const Scenario& scenario) {
    lay(scenario.before);
    FaultyFileSystem counter(0, Fault::None);
    InstalledFileSystem installed(counter);
    auto owned = store();
    return run(scenario, *owned).empty() ? counter.calls() : 0;
  }
  // For each file system call of the scenario's change, whether it may change the disk. A
  // crash or power cut after a call that does not (a read) finds what one before it found.
  std::vector<bool> changingCalls(const Scenario& scenario) {
    lay(scenario.before);
    PowerLossFileSystem recorder(0, 0);
    InstalledFileSystem installed(recorder);
    auto owned = store();
    EXPECT_EQ(run(scenario, *owned), "") << scenario.name;
    return recorder.changingCalls();
  }
  static bool sameDiskAsOneCallEarlier(const std::vector<bool>& changing, std::size_t at) {
    return at > 1 && at <= changing.size() && !changing[at - 2];
  }
  bool rollbackCopiesLeft() const {
    for (const auto& entry : std::filesystem::directory_iterator(directory()))
      if (entry.path().extension() == ".rollback") return true;
    return false;
  }

  TempDirectory start;
};

TEST_F(CrashSafeWriteTest, WithoutFaultsEachChangeLandsAndLeavesNoRollbackCopy) {
  for (const Scenario& scenario : scenarios()) {
    SCOPED_TRACE(scenario.name);
    lay(scenario.before);
    auto owned = store();
    RecordStore& s = *owned;
    EXPECT_EQ(run(scenario, s), "");
    EXPECT_FALSE(rollbackCopiesLeft());
    EXPECT_EQ(reopened(scenario, Reopen::OneByOne), scenario.after);
  }
}

TEST_F(CrashSafeWriteTest, AFaultAtAnyCallLeavesEveryFileAsBeforeAndSaysWhy) {
  for (const Scenario& scenario : scenarios()) {
    const std::size_t calls = callsOf(scenario);
    ASSERT_GT(calls, 0u) << scenario.name;
    for (Fault fault : {Fault::Eio, Fault::NoSpace, Fault::ShortWrite}) {
      for (std::size_t at = 1; at <= calls; ++at) {
        SCOPED_TRACE(std::string(scenario.name) + ", fault " +
                     std::to_string(static_cast<int>(fault)) + " at call " + std::to_string(at));
        lay(scenario.before);
        FaultyFileSystem faulty(at, fault);
        std::string error;
        {
          InstalledFileSystem installed(faulty);
          auto owned = store();
          RecordStore& s = *owned;
          error = run(scenario, s);
          EXPECT_FALSE(s.isSetOpen());
        }
        ASSERT_TRUE(faulty.struck());
        const auto found = reopened(scenario, Reopen::OneByOne);
        if (error.empty()) {
          // A fault after the commit only leaves a copy for the next open to tidy away.
          EXPECT_EQ(found, scenario.after) << "a fault went unreported";
        } else if (found == scenario.before) {
          const char* text = std::strerror(fault == Fault::Eio ? EIO : ENOSPC);
          EXPECT_NE(error.find(text), std::string::npos) << error;
        } else {
          // Only a fault after the change was made whole on disk may leave it in place.
          EXPECT_EQ(found, scenario.after);
        }
        EXPECT_FALSE(rollbackCopiesLeft());
      }
    }
  }
}

TEST_F(CrashSafeWriteTest, ACrashAtAnyCallLeavesTheFilesAsBeforeOrAsAfter) {
  for (const Scenario& scenario : scenarios()) {
    const std::size_t calls = callsOf(scenario);
    ASSERT_GT(calls, 0u) << scenario.name;
    const std::vector<bool> changing = changingCalls(scenario);
    ASSERT_EQ(changing.size(), calls) << scenario.name;
    for (std::size_t at = 1; at <= calls + 1; ++at) {
      if (sameDiskAsOneCallEarlier(changing, at)) continue;
      for (Reopen how : {Reopen::OneByOne, Reopen::OneByOneReversed, Reopen::AllInOneSet}) {
        SCOPED_TRACE(std::string(scenario.name) + ", crash at call " + std::to_string(at) +
                     ", reopened " + std::to_string(static_cast<int>(how)));
        lay(scenario.before);
        const ChildEnd end = runInChild([&] {
          FaultyFileSystem crashing(at, Fault::Crash);
          setFileSystem(&crashing);
          auto owned = store();
          run(scenario, *owned);
          return at > calls ? 0 : 3;  // reaching here early: no crash happened
        });
        ASSERT_TRUE(end.exitedWith(0)) << end;
        const auto found = reopened(scenario, how);
        EXPECT_TRUE(found == scenario.before || found == scenario.after);
        if (at > calls) {
          EXPECT_EQ(found, scenario.after);
        }
        EXPECT_FALSE(rollbackCopiesLeft());
      }
    }
  }
}

// A power cut loses what was not synced yet, in any mix: each file's unsynced writes and each
// unsynced new or removed name are kept or lost on their own. Whatever the mix,
// the files are as before or as after, and as after once the change has returned: so every
// sync that the crash-safe write leaves out was one it could do without.
TEST_F(CrashSafeWriteTest, APowerCutAtAnyCallLeavesTheFilesAsBeforeOrAsAfter) {
  for (const Scenario& scenario : scenarios()) {
    const std::vector<bool> changing = changingCalls(scenario);
    const std::size_t calls = changing.size();
    ASSERT_GT(calls, 0u) << scenario.name;
    for (std::size_t at = 1; at <= calls + 1; ++at) {
      if (sameDiskAsOneCallEarlier(changing, at)) continue;
      // Every mix of the first four unsynced changes (a file's writes, a new or removed name);
      // the child of the first run tells how many there are.
      // Then twice with torn files (half of each file's unsynced writes kept): with every
      // unsynced name lost, and with every one kept.
      std::uint32_t mixes = 1;
      for (std::uint32_t attempt = 0; attempt < mixes + 2; ++attempt) {
        const bool torn = attempt >= mixes;
        const std::uint32_t lose = !torn ? attempt : attempt == mixes ? 1 : 0;
        SCOPED_TRACE(std::string(scenario.name) + ", power cut at call " + std::to_string(at) +
                     ", unsynced changes lost: mask " + std::to_string(lose) +
                     (torn ? ", torn" : ""));
        lay(scenario.before);
        const ChildEnd end = runInChild([&]() -> int {
          PowerLossFileSystem power(at, lose, torn);
          setFileSystem(&power);
          auto owned = store();
          run(scenario, *owned);
          power.cut();  // after the change returned
        });
        ASSERT_TRUE(end.signal == 0 && end.exitCode >= PowerLossFileSystem::kCutExit &&
                    end.exitCode != kChildThrew)
            << end;
        if (attempt == 0) {
          const int unsynced = end.exitCode - PowerLossFileSystem::kCutExit;
          mixes = 1u << std::min(unsynced, 4);
        }
        const auto found = reopened(scenario, Reopen::OneByOne);
        EXPECT_TRUE(found == scenario.before || found == scenario.after);
        if (at > calls) {
          EXPECT_EQ(found, scenario.after) << "a change that returned was lost";
        }
        EXPECT_FALSE(rollbackCopiesLeft());
      }
    }
  }
}

TEST_F(CrashSafeWriteTest, AnActionThatFailsHalfWayPutsBackWhatItChanged) {
  const auto before = records(4, 134, 1);
  writeFile(directory() + "ledgerct.vlt", joined(before));
  auto owned = store();
  RecordStore& s = *owned;
  try {
    FileSet set(s, "GLC");
    s.file(FileCode::GLC).rewriteAll(records(9, 134, 2));
    throw std::runtime_error("a check failed after the write");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(s.isSetOpen());
  EXPECT_EQ(readFile(directory() + "ledgerct.vlt"), joined(before));
  EXPECT_FALSE(rollbackCopiesLeft());
}

TEST_F(CrashSafeWriteTest, AProcessKilledDuringLargeSavesLeavesOneWholeVersion) {
  // Two versions of a 2 MB file written in turn by a child that is killed at random moments.
  const std::string versionA = joined(records(5000, 392, 1));
  const std::string versionB = joined(records(3000, 392, 2));
  writeFile(directory() + "book.vlt", versionA);
  std::mt19937 random(20261212);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const pid_t child = startInChild([&] {
      auto owned = store();
      RecordStore& s = *owned;
      for (int i = 0;; ++i) {
        FileSet set(s, "JVO");
        s.file(FileCode::JVO).rewriteAll(records(i % 2 ? 5000 : 3000, 392, i % 2 ? 1 : 2));
      }
      return 0;
    });
    ::usleep(std::uniform_int_distribution<useconds_t>(1000, 60000)(random));
    ::kill(child, SIGKILL);
    EXPECT_TRUE(waitForChild(child).killedBy(SIGKILL)) << "the writer ended by itself";
    auto owned = store();
    RecordStore& s = *owned;
    FileSet set(s, "JVO");
    ASSERT_TRUE(set.ok()) << s.openFailureMessage();
    const std::string found = readFile(directory() + "book.vlt");
    EXPECT_TRUE(found == versionA || found == versionB) << found.size() << " bytes";
  }
}

TEST_F(CrashSafeWriteTest, ATornRollbackCopyIsDroppedAndTheFileKept) {
  const auto contents = joined(records(3, 134, 1));
  writeFile(directory() + "ledgerct.vlt", contents);
  for (const std::string& torn :
       {std::string(), std::string("TMRBLOG1\x01\x02", 10), std::string(200, '\0')}) {
    writeFile(RollbackLog::pathFor(directory() + "ledgerct.vlt"), torn);
    auto owned = store();
    RecordStore& s = *owned;
    FileSet set(s, "GLC");
    ASSERT_TRUE(set.ok()) << s.openFailureMessage();
    EXPECT_EQ(readFile(directory() + "ledgerct.vlt"), contents);
    EXPECT_FALSE(rollbackCopiesLeft());
  }
}

}  // namespace
}  // namespace tallymoor
