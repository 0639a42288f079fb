/*
 * Tests the reads that take a RecordStore. Each one opens the journal through the store, returns
 * whether the open worked, the store's message, any damage text and the voucher step and lines,
 * and is expected to close its file set before it returns. The fixture writes book.vlt into an
 * administration directory under a temporary directory. The cases walk the journal by key, check a
 * directory that is not there, a journal out of key order and a file cut inside a record. A last
 * case checks that a RecordFile opened for reading refuses every change.
 */
#include "journal/journal_reads.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "journal/journal_fixture.h"
#include "journal/journal_order.h"
#include "record-store/system_error.h"

namespace tallymoor {
namespace {

using testing::joined;
using testing::Line;
using testing::voucher;

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

// An administration whose journal the reads open through the record store.
class JournalReadsTest : public ::testing::Test {
 protected:
  // store_ is built from dir_.path(), which works only because dir_ is declared before store_ and
  // so is constructed first. The directory is created so that writeJournal has somewhere to write.
  JournalReadsTest() : store_(dir_.path()) {
    store_.administrationDirectory = dir_ / "data/ACME/";
    std::filesystem::create_directories(store_.administrationDirectory);
  }
  // Plain string concatenation, so the administration directory must end in a slash, as
  // "data/ACME/" does.
  std::string journalPath() const { return store_.administrationDirectory + "book.vlt"; }
  void writeJournal(const std::vector<Line>& lines) {
    testing::writeRecords(journalPath(), testing::recordsOf(lines));
  }

  testing::TempDirectory dir_;
  RecordStore store_;
};

// kA is two lines of entry "1" and kB is three lines of entry "2", both on 20240105. kC is one
// line on 20240210, so joined({kA, kB, kC}) is in key order.
const std::vector<Line> kA = voucher("20240105", "1", "a", 2);
const std::vector<Line> kB = voucher("20240105", "2", "b", 3);
const std::vector<Line> kC = voucher("20240210", "1", "c", 1);

// What the form would show after a read: the lines loaded, or none.
std::vector<Line> shown(const std::optional<LoadedVoucher>& voucher) {
  // A read that loads nothing compares equal to an empty vector, so the cases can expect {} for
  // AtEnd.
  return voucher ? testing::linesOf(voucher->lines) : std::vector<Line>{};
}

TEST_F(JournalReadsTest, EachReadOpensTheJournalAndClosesItBeforeItReturns) {
  struct Case {
    const char* name;
    std::function<JournalRead(RecordStore&)> read;
    VoucherStep step;
    std::vector<Line> lines;
  };
  // Previous of the first voucher reports AtStart yet still loads kA. Next of the last reports
  // AtEnd and loads nothing.
  const Case cases[] = {
      {"last", [](RecordStore& s) { return readLastVoucher(s); }, VoucherStep::Loaded, kC},
      {"previous of the last",
       [](RecordStore& s) { return readPreviousVoucher(s, VoucherKey("20240210", "1")); },
       VoucherStep::Loaded, kB},
      {"next of the first",
       [](RecordStore& s) { return readNextVoucher(s, VoucherKey("20240105", "1")); },
       VoucherStep::Loaded, kB},
      {"next of the last",
       [](RecordStore& s) { return readNextVoucher(s, VoucherKey("20240210", "1")); },
       VoucherStep::AtEnd,
       {}},
      {"previous of the first: it is loaded again",
       [](RecordStore& s) { return readPreviousVoucher(s, VoucherKey("20240105", "1")); },
       VoucherStep::AtStart, kA},
  };
  // The journal is written once for all cases, so a write by any read would show in the byte
  // comparison after the loop.
  writeJournal(joined({kA, kB, kC}));
  const std::string before = testing::readFile(journalPath());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const JournalRead got = c.read(store_);
    EXPECT_TRUE(got.opened);
    EXPECT_EQ(got.read.step, c.step);
    EXPECT_EQ(shown(got.read.voucher), c.lines);
    // If no set is open after each read, that read closed what it opened.
    EXPECT_FALSE(store_.isSetOpen());
  }
  EXPECT_EQ(testing::readFile(journalPath()), before) << "a read writes nothing";
}

TEST_F(JournalReadsTest, SelectLandsOnTheKeyOrTheNextAndTellsAnEmptyJournal) {
  struct Case {
    const char* name;
    std::vector<Line> journal;
    Date date;
    std::string entry;
    std::vector<Line> lines;
    bool empty;
  };
  // "2023-06-01" with "" lies before kA and lands on kA. "2024-02-01" with "x" lies between kB and
  // kC and lands on kC, the next key. An empty journal sets empty and loads nothing.
  const Case cases[] = {
      {"exactly the key", joined({kA, kB, kC}), Date{year(2024), month(1), day(5)}, "2", kB, false},
      {"before every key: the first", joined({kA, kB, kC}), Date{year(2023), month(6), day(1)}, "",
       kA, false},
      {"between keys: the next", joined({kA, kB, kC}), Date{year(2024), month(2), day(1)}, "x", kC,
       false},
      {"an empty journal", {}, Date{year(2024), month(1), day(5)}, "1", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file is rewritten for each case, so every case reads only its own journal. The empty
    // case writes zero records.
    writeJournal(c.journal);
    const JournalSelection got = selectVoucher(store_, c.date, c.entry);
    EXPECT_TRUE(got.opened);
    EXPECT_EQ(got.empty, c.empty);
    EXPECT_EQ(shown(got.selection.voucher), c.lines);
    EXPECT_FALSE(store_.isSetOpen());
  }
}

TEST_F(JournalReadsTest, AJournalThatCannotBeOpenedGivesTheRecordStoresMessage) {
  // With the administration directory gone, the open fails. The message is expected to be the
  // prefix shown, with two blanks, followed by the system text for a path not found.
  std::filesystem::remove_all(store_.administrationDirectory);
  const JournalRead last = readLastVoucher(store_);
  EXPECT_FALSE(last.opened);
  EXPECT_EQ(last.message, "IO errorcode: JVO3  " + systemErrorText(kPathNotFound));
  EXPECT_FALSE(last.read.voucher.has_value());
  const JournalSelection selected = selectVoucher(store_, Date{year(2024), month(1), day(5)}, "");
  EXPECT_FALSE(selected.opened);
  EXPECT_FALSE(store_.isSetOpen());
  // A failed open must not create the directory again.
  EXPECT_FALSE(std::filesystem::exists(store_.administrationDirectory)) << "nothing created";
}

TEST_F(JournalReadsTest, AJournalOutOfOrderEndsTheReadAndLeavesNoSetOpen) {
  // kC before kA is out of key order. The read is expected to throw JournalOrderError and still
  // leave no set open, so the set is closed on the throwing path too.
  writeJournal(joined({kC, kA}));
  EXPECT_THROW((void)readPreviousVoucher(store_, VoucherKey("20240301", "")), JournalOrderError);
  EXPECT_FALSE(store_.isSetOpen());
}

TEST_F(JournalReadsTest, OfAJournalOfATornSizeTheWholeLinesAreReadAndNothingIsWritten) {
  writeJournal(joined({kA, kB}));
  std::string contents = testing::readFile(journalPath());
  // Five records are written. The test expects the cut of 100 bytes to fall inside the fifth
  // record only, so four whole records remain and the last voucher read is the first two lines of
  // kB.
  contents.resize(contents.size() - 100);  // cut short by another program
  testing::writeFile(journalPath(), contents);

  const JournalRead last = readLastVoucher(store_);
  EXPECT_TRUE(last.opened);
  EXPECT_NE(last.damage.find("book.vlt"), std::string::npos) << last.damage;
  EXPECT_NE(last.damage.find("392"), std::string::npos) << last.damage;
  const std::vector<Line> wholeLinesOfB(kB.begin(), kB.begin() + 2);
  EXPECT_EQ(shown(last.read.voucher), wholeLinesOfB);
  const JournalSelection first = selectVoucher(store_, Date{year(2024), month(1), day(5)}, "");
  EXPECT_EQ(shown(first.selection.voucher), kA);
  EXPECT_FALSE(first.damage.empty());
  EXPECT_FALSE(store_.isSetOpen());
  // The torn tail is neither trimmed nor padded: the file keeps exactly the shortened contents.
  EXPECT_EQ(testing::readFile(journalPath()), contents) << "nothing is written to it";
}

TEST(RecordFileForReading, RefusesEveryChangeBeforeWritingAnything) {
  testing::TempDirectory dir;
  const std::string path = dir / "book.vlt";
  // The file holds two whole records plus 7 stray bytes. openForReading is expected to count 2
  // records and ignore the partial tail.
  testing::writeFile(path, std::string(2 * JournalLineRecord::kSize + 7, 'x'));
  RecordFile file;
  ASSERT_EQ(file.openForReading(path, JournalLineRecord::kSize), 0);
  EXPECT_EQ(file.size(), 2u);
  EXPECT_THROW(file.insertRecords(0, {Bytes(JournalLineRecord::kSize)}), IoError);
  // Inserting at the end (position 2) is refused too, not only changes inside the file.
  EXPECT_THROW(file.insertRecords(2, {Bytes(JournalLineRecord::kSize)}), IoError);
  EXPECT_THROW(file.removeRecords(0, 1), IoError);
  EXPECT_THROW(file.writeAt(0, Bytes(JournalLineRecord::kSize)), IoError);
  file.close();
  EXPECT_EQ(testing::readFile(path), std::string(2 * JournalLineRecord::kSize + 7, 'x'));
  // The refused calls must not leave a rollback file behind, and the bytes stay as written.
  EXPECT_FALSE(std::filesystem::exists(path + ".rollback"));
}

}  // namespace
}  // namespace tallymoor
