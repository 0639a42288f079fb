/*
 * Tests how the record store opens and closes named file sets in a temporary start directory:
 * which codes a set text opens, where each file lives, and how missing paths, read-only files,
 * damaged files and files locked by other processes are reported through the returned status,
 * FileErrorText and FileErrorCode. It also covers how the system parameters record sets the data
 * directories, the moving of an old administration list, nested opens, and a failing write closing
 * the set. Every OpenFileSet here is paired with a CloseFileSet, and file() reaches only codes of
 * the open set.
 */
#include "record-store/record_store.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "record-store/system_error.h"
#include "records/administration_record.h"
#include "records/system_parameters_record.h"
#include "support/lock_holder.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

using testing::AsUnprivilegedUser;
using testing::fileExists;
using testing::readFile;
using testing::TempDirectory;
using testing::writeFile;

// A start directory with its record store; the administration directory "ADM1/" below the
// base data directory exists.
class RecordStoreTest : public ::testing::Test {
 protected:
  // store is built from start.path() before the body runs, which works because start is declared
  // first; the body then creates data/ADM1 and points the administration directory at it with a
  // trailing slash.
  RecordStoreTest() : store(start.path()) {
    std::filesystem::create_directories(start / "data/ADM1");
    store.administrationDirectory = start / "data/ADM1/";
  }

  // Lists the codes the store holds open in registry order, so expectations follow that order and
  // not the order of the set text.
  std::vector<FileCode> openCodes() const {
    std::vector<FileCode> result;
    for (const auto& entry : fileRegistry())
      if (store.isOpen(entry.code)) result.push_back(entry.code);
    return result;
  }

  TempDirectory start;
  RecordStore store;
};

TEST_F(RecordStoreTest, OpenSetsNameTheirCodesWithAnySeparator) {
  // RAP needs a report template on disk, so one is written in the administration directory before
  // the cases run.
  writeFile(start / "data/ADM1/report.rtf", "{\\rtf1 x}");
  store.TextFileName = "report.rtf";
  using enum FileCode;
  struct Case {
    const char* name;
    const char* set;
    std::vector<FileCode> opened;
  };
  // Expected lists are in registry order: "FRZ;RAP;JVO;GLA,GLC" opens GLA, GLC, JVO, FRZ, RAP.
  // Both ';' and ',' separate codes, unknown and lower-case codes are skipped, and an empty text
  // still opens an empty set.
  const Case cases[] = {
      {"mixed separators", "FRZ;RAP;JVO;GLA,GLC", {GLA, GLC, JVO, FRZ, RAP}},
      {"unknown code is ignored", "XYZ;GLA", {GLA}},
      {"trailing separator is optional", "SYS;LAN;INS;", {SYS, INS, LAN}},
      {"no trailing separator", "SYS;LAN;INS", {SYS, INS, LAN}},
      {"lower case is no code", "gla;GLC", {GLC}},
      {"empty set still opens a set", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(store.OpenFileSet(c.set), RecordStore::kOk) << store.FileErrorText;
    EXPECT_TRUE(store.isSetOpen());
    EXPECT_EQ(openCodes(), c.opened);
    store.CloseFileSet();
    EXPECT_FALSE(store.isSetOpen());
    EXPECT_TRUE(openCodes().empty());
    // Set again after each close, so every case opens with the same administration directory.
    store.administrationDirectory = start / "data/ADM1/";
  }
}

// Missing record files are created with zero bytes: GLA as ledger.vlt in the administration
// directory, USE as user.vlt in the start directory.
TEST_F(RecordStoreTest, MissingRecordFilesAreCreatedEmpty) {
  ASSERT_EQ(store.OpenFileSet("GLA;USE"), RecordStore::kOk);
  EXPECT_EQ(store.file(FileCode::GLA).size(), 0u);
  store.CloseFileSet();
  EXPECT_TRUE(fileExists(start / "data/ADM1/ledger.vlt"));
  EXPECT_TRUE(fileExists(start / "user.vlt"));
  EXPECT_EQ(std::filesystem::file_size(start / "data/ADM1/ledger.vlt"), 0u);
}

// A second OpenFileSet while a set is open returns kOk but opens none of its codes and only raises
// the nesting depth; the first close lowers it, the second closes ADM, and a close with nothing
// open leaves the store closed.
TEST_F(RecordStoreTest, AnOpenInsideAnOpenSetOnlyCountsANestingLevel) {
  ASSERT_EQ(store.OpenFileSet("ADM"), RecordStore::kOk);
  ASSERT_EQ(store.OpenFileSet("GLA"), RecordStore::kOk);
  EXPECT_FALSE(store.isOpen(FileCode::GLA));
  EXPECT_EQ(store.nestingDepth(), 1);
  store.CloseFileSet();
  EXPECT_TRUE(store.isOpen(FileCode::ADM));
  store.CloseFileSet();
  EXPECT_FALSE(store.isOpen(FileCode::ADM));
  EXPECT_FALSE(store.isSetOpen());
  store.CloseFileSet();  // nothing open: harmless
  EXPECT_FALSE(store.isSetOpen());
}

TEST_F(RecordStoreTest, AMissingAdministrationDirectoryFailsWithPathNotFound) {
  store.administrationDirectory = start / "data/NOPE/";
  struct Case {
    const char* name;
    const char* set;
    std::string text;
  };
  // Files are tried in a fixed order whatever the set text says, so GLA is reported even when
  // listed last, and USE, which comes later, is never created. The text is "IO errorcode: " plus
  // the code and a digit; for FLG it adds the full path, and for FRZ the code is in lower case.
  const Case cases[] = {
      {"first file of the set in that directory", "GLA", "IO errorcode: GLA3"},
      {"fixed order, not the order of the set", "GLC;USE;JVO;GLA", "IO errorcode: GLA3"},
      {"the release flags name the path", "GLA;FLG",
       "IO errorcode: FLG3 " + (start / "data/NOPE/releaseflag.vlt")},
      {"lower-case texts of later codes", "FRZ", "IO errorcode: frz3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(store.OpenFileSet(c.set), RecordStore::kError);
    EXPECT_EQ(store.FileErrorText, c.text);
    EXPECT_EQ(store.FileErrorCode, kPathNotFound);
    EXPECT_FALSE(store.isSetOpen());
    EXPECT_TRUE(openCodes().empty());
  }
  EXPECT_FALSE(fileExists(start / "user.vlt")) << "USE comes after GLA and is never reached";
  // openFailureMessage joins the last error text, here from the FRZ case, and the system's text
  // for the error code, with two spaces between them.
  EXPECT_EQ(store.openFailureMessage(), "IO errorcode: frz3  " + systemErrorText(kPathNotFound));
}

TEST_F(RecordStoreTest, AReadOnlyFileIsAccessDenied) {
  writeFile(start / "user.vlt", "");
  ::chmod((start / "user.vlt").c_str(), 0444);
  // Run as an unprivileged user, since a privileged process could still open the read-only file
  // for writing.
  AsUnprivilegedUser unprivileged;
  EXPECT_EQ(store.OpenFileSet("USE;SYS"), RecordStore::kError);
  EXPECT_EQ(store.FileErrorText, "IO errorcode: USE5");
  EXPECT_EQ(store.FileErrorCode, kAccessDenied);
  EXPECT_FALSE(store.isSetOpen());
  // SYS, opened before USE failed, must be closed again, so a failing open leaves nothing open.
  EXPECT_FALSE(store.isOpen(FileCode::SYS)) << "SYS opened before USE is closed again";
}

// Missing text files are not created: HEN fails with its lower-case code and the not-found text,
// and a missing report template for RAP gets its own message naming the template.
TEST_F(RecordStoreTest, TextFilesAreNotCreatedAndSayWhatIsMissing) {
  store.TextFileName = "helpenglish.rtf";
  EXPECT_EQ(store.OpenFileSet("HEN"), RecordStore::kError);
  EXPECT_EQ(store.FileErrorText, "IO errorcode: hen2 " + systemErrorText(kFileNotFound));
  EXPECT_FALSE(fileExists(start / "helpenglish.rtf"));

  store.TextFileName = "journaltemplate.rtf";
  EXPECT_EQ(store.OpenFileSet("RAP"), RecordStore::kError);
  EXPECT_EQ(store.FileErrorText, "No report template available.(journaltemplate.rtf)");
  EXPECT_FALSE(store.isSetOpen());
}

// With no template in the administration directory, the start directory's one is used; once the
// administration directory has its own, that one wins. Lines come back without their CR LF, and
// eof is true after the last line.
TEST_F(RecordStoreTest, ReportTemplatesAreTakenFromTheAdministrationFirst) {
  writeFile(start / "journaltemplate.rtf", "installation\r\nline 2");
  store.TextFileName = "journaltemplate.rtf";
  ASSERT_EQ(store.OpenFileSet("RAP"), RecordStore::kOk);
  EXPECT_EQ(store.textFile().readLine(), "installation");
  EXPECT_EQ(store.textFile().readLine(), "line 2");
  EXPECT_TRUE(store.textFile().eof());
  store.CloseFileSet();

  writeFile(start / "data/ADM1/journaltemplate.rtf", "own");
  ASSERT_EQ(store.OpenFileSet("RAP"), RecordStore::kOk);
  EXPECT_EQ(store.textFile().readLine(), "own");
  store.CloseFileSet();
}

// A system parameters record with a directory makes the next store that opens SYS take it as both
// the base data and the administration directory, and leaves the SYS file at record 0.
TEST_F(RecordStoreTest, SystemParametersSetTheDataDirectories) {
  SystemParametersRecord sys;
  sys.directory = "/somewhere/books/";
  ASSERT_EQ(store.OpenFileSet("SYS"), RecordStore::kOk);
  store.file(FileCode::SYS).write(sys.encode());
  store.CloseFileSet();

  RecordStore fresh(start.path());
  ASSERT_EQ(fresh.OpenFileSet("SYS"), RecordStore::kOk);
  EXPECT_EQ(fresh.baseDataDirectory, "/somewhere/books/");
  EXPECT_EQ(fresh.administrationDirectory, "/somewhere/books/");
  EXPECT_EQ(fresh.file(FileCode::SYS).position(), 0u);
  fresh.CloseFileSet();

  // An empty directory field falls back to the start directory's data directory.
  sys.directory.clear();
  ASSERT_EQ(fresh.OpenFileSet("SYS"), RecordStore::kOk);
  fresh.file(FileCode::SYS).writeAt(0, sys.encode());
  fresh.CloseFileSet();
  // Moved away first, so the check below shows that opening SYS resets it to start/data/, rather
  // than leaving it unchanged.
  fresh.administrationDirectory = "/elsewhere/";
  ASSERT_EQ(fresh.OpenFileSet("SYS"), RecordStore::kOk);
  EXPECT_EQ(fresh.baseDataDirectory, start / "data/");
  EXPECT_EQ(fresh.administrationDirectory, start / "data/");
  fresh.CloseFileSet();
}

// An empty SYS file has no record to take directories from, so the open succeeds and the
// directories keep what they held.
TEST_F(RecordStoreTest, AnEmptySystemFileLeavesTheDirectoriesAlone) {
  store.baseDataDirectory = "/kept/";
  ASSERT_EQ(store.OpenFileSet("SYS"), RecordStore::kOk);
  EXPECT_EQ(store.baseDataDirectory, "/kept/");
  store.CloseFileSet();
}

// With no data directory, an admin.vlt in the start directory is used on open and afterwards
// exists only in start/data/ with unchanged bytes, read from its first record.
TEST_F(RecordStoreTest, TheAdministrationListMovesOnceIntoTheBaseDataDirectory) {
  std::filesystem::remove_all(start / "data");
  std::string old;
  for (const char* code : {"ONE", "TWO", "THREE"}) {
    Bytes record = AdministrationRecord{code, std::string("Name ") + code, "", "", ""}.encode();
    old.append(record.begin(), record.end());
  }
  writeFile(start / "admin.vlt", old);

  ASSERT_EQ(store.OpenFileSet("ADM"), RecordStore::kOk) << store.FileErrorText;
  RecordFile& adm = store.file(FileCode::ADM);
  EXPECT_EQ(adm.position(), 0u);
  EXPECT_EQ(adm.readRecord<AdministrationRecord>().code, "ONE");
  store.CloseFileSet();

  EXPECT_FALSE(fileExists(start / "admin.vlt"));
  EXPECT_EQ(readFile(start / "data/admin.vlt"), old);

  // Neither file: created empty in the base data directory.
  std::filesystem::remove(start / "data/admin.vlt");
  ASSERT_EQ(store.OpenFileSet("ADM"), RecordStore::kOk);
  store.CloseFileSet();
  EXPECT_EQ(std::filesystem::file_size(start / "data/admin.vlt"), 0u);
}

// A size that is no multiple of the record size fails the open with kDamagedFile; the text names
// the path, the size in bytes and the record size in bytes, and the file keeps its contents. Each
// case removes its file so later cases start without it.
TEST_F(RecordStoreTest, AFileThatIsNoWholeNumberOfRecordsIsDamagedAndLeftAlone) {
  struct Case {
    const char* name;
    const char* set;
    std::string file;
    std::size_t bytes;
    std::size_t recordSize;
  };
  const Case cases[] = {
      {"system parameters one byte short", "SYS", start / "sysparm010000.vlt", 815, 816},
      {"users one byte short", "USE", start / "user.vlt", 283, 284},
      {"settings one byte short", "ADS", start / "data/ADM1/adminset.vlt", 1385, 1386},
      {"categories with a partial tail", "GLC", start / "data/ADM1/ledgerct.vlt", 134 * 2 + 50,
       134},
      {"administration list one byte long", "ADM", start / "data/admin.vlt", 276, 275},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string contents(c.bytes, 'x');
    writeFile(c.file, contents);
    EXPECT_EQ(store.OpenFileSet(c.set), RecordStore::kError);
    EXPECT_EQ(store.FileErrorCode, kDamagedFile);
    EXPECT_NE(store.FileErrorText.find(c.file), std::string::npos) << store.FileErrorText;
    EXPECT_NE(store.FileErrorText.find(std::to_string(c.bytes) + " bytes"), std::string::npos);
    EXPECT_NE(store.FileErrorText.find(std::to_string(c.recordSize) + " bytes"), std::string::npos);
    EXPECT_NE(store.openFailureMessage().find("damaged"), std::string::npos);
    EXPECT_FALSE(store.isSetOpen());
    EXPECT_EQ(readFile(c.file), contents);
    std::filesystem::remove(c.file);
  }
}

// The stored data directory is a length byte followed by a 100-byte text. A length over 100,
// control characters, or 100 characters without a closing slash are damage; a shorter text without
// one gets a slash appended.
TEST_F(RecordStoreTest, AStoredDataDirectoryThatIsNoDirectoryTextIsDamage) {
  struct Case {
    const char* name;
    std::uint8_t lengthByte;
    std::string text;
    bool damaged;
    std::string directory;  // when not damaged
  };
  // Exactly 100 characters ending in a slash, a full field the store accepts.
  const std::string hundred = "/" + std::string(98, 'd') + "/";
  const Case cases[] = {
      {"length byte beyond the field", 101, std::string(100, 'a'), true, ""},
      {"control characters", 5,
       "/a\x01"
       "b/",
       true, ""},
      {"cut without its closing slash", 100, std::string(100, 'a'), true, ""},
      {"a full field that ends with a slash", 100, hundred, false, hundred},
      {"no closing slash gets one", 8, "/srv/dat", false, "/srv/dat/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes record = SystemParametersRecord{}.encode();
    // The cases write the length byte at offset 669 and the text from 670; the rest of the record
    // keeps its default encoding.
    record[669] = c.lengthByte;
    std::copy(c.text.begin(), c.text.end(), record.begin() + 670);
    writeFile(start / "sysparm010000.vlt", std::string(record.begin(), record.end()));
    // A fresh store per case, so directories from an earlier case do not carry over.
    RecordStore fresh(start.path());
    int result = fresh.OpenFileSet("SYS");
    if (c.damaged) {
      EXPECT_EQ(result, RecordStore::kError);
      EXPECT_EQ(fresh.FileErrorCode, kDamagedFile);
      EXPECT_NE(fresh.FileErrorText.find("damaged"), std::string::npos);
      EXPECT_FALSE(fresh.isSetOpen());
    } else {
      ASSERT_EQ(result, RecordStore::kOk);
      EXPECT_EQ(fresh.baseDataDirectory, c.directory);
      fresh.CloseFileSet();
    }
  }
}

// INS records here are three bytes: after overwriting record 1 and truncating at record 2, the
// file holds two records, six bytes. rewriteAll with no records then empties the file.
TEST_F(RecordStoreTest, RecordsAreWrittenReadAndCutInPlace) {
  ASSERT_EQ(store.OpenFileSet("INS"), RecordStore::kOk);
  RecordFile& ins = store.file(FileCode::INS);
  ins.rewriteAll({{2, 'N', 'L'}, {2, 'G', 'B'}, {2, 'D', 'U'}});
  EXPECT_EQ(ins.size(), 3u);
  ins.writeAt(1, {2, 'X', 'X'});
  ins.seek(2);
  ins.truncate();
  EXPECT_EQ(ins.size(), 2u);
  store.CloseFileSet();
  EXPECT_EQ(readFile(start / "ins.vlt"), std::string("\x02NL\x02XX", 6));

  ASSERT_EQ(store.OpenFileSet("INS"), RecordStore::kOk);
  store.file(FileCode::INS).rewriteAll({});
  store.CloseFileSet();
  EXPECT_EQ(std::filesystem::file_size(start / "ins.vlt"), 0u);
}

TEST_F(RecordStoreTest, AWriteThatFailsAfterTheOpenEndsTheActionAndClosesTheSet) {
  // A device that refuses every write: the open succeeds, the write does not.
  std::filesystem::create_symlink("/dev/full", start / "data/ADM1/ledger.vlt");
  auto action = [&] {
    FileSet set(store, "GLA;GLC");
    ASSERT_TRUE(set.ok());
    store.file(FileCode::GLA).write(Bytes(376, 1));
  };
  EXPECT_THROW(action(), IoError);
  EXPECT_FALSE(store.isSetOpen());
  EXPECT_TRUE(openCodes().empty());
  // The next open is a real one again, not a nested level.
  ASSERT_EQ(store.OpenFileSet("GLC"), RecordStore::kOk);
  EXPECT_TRUE(store.isOpen(FileCode::GLC));
  store.CloseFileSet();
}

// file() throws with no set open and for a code outside the open set; textFile() throws when the
// open set has no text file.
TEST_F(RecordStoreTest, AFileThatIsNotOpenCannotBeReached) {
  EXPECT_THROW(store.file(FileCode::GLA), IoError);
  ASSERT_EQ(store.OpenFileSet("GLC"), RecordStore::kOk);
  EXPECT_THROW(store.file(FileCode::GLA), IoError);
  EXPECT_THROW(store.textFile(), IoError);
  store.CloseFileSet();
}

// holdLockInChild keeps a lock on user.vlt from another process for the given seconds. A
// one-second hold delays the open by at least half a second and then lets it succeed; a
// seven-second hold outlasts the retries, so after about five seconds the open returns kInUse.
TEST_F(RecordStoreTest, AFileInUseByAnotherProcessIsRetriedForFiveSeconds) {
  writeFile(start / "user.vlt", "");
  using Clock = std::chrono::steady_clock;

  // Held for about a second: a later attempt succeeds.
  pid_t shortHolder = testing::holdLockInChild(start / "user.vlt", 1.0);
  auto began = Clock::now();
  EXPECT_EQ(store.OpenFileSet("SYS;USE"), RecordStore::kOk);
  EXPECT_GE(Clock::now() - began, std::chrono::milliseconds(500));
  EXPECT_TRUE(store.isOpen(FileCode::USE));
  store.CloseFileSet();
  EXPECT_TRUE(testing::waitForChild(shortHolder).exitedWith(0));

  // Held longer than all attempts: "in use", and nothing stays open.
  pid_t longHolder = testing::holdLockInChild(start / "user.vlt", 7.0);
  began = Clock::now();
  EXPECT_EQ(store.OpenFileSet("SYS;USE"), RecordStore::kInUse);
  EXPECT_GE(Clock::now() - began, std::chrono::milliseconds(4800));
  EXPECT_EQ(store.FileErrorText, "File(s) in use, try again");
  EXPECT_FALSE(store.isSetOpen());
  EXPECT_TRUE(openCodes().empty());
  ::kill(longHolder, SIGKILL);
  testing::waitForChild(longHolder);
}

}  // namespace
}  // namespace tallymoor

namespace tallymoor {
namespace {

// A start directory path over 120 characters must still give the whole start/data/ as both
// directories when the SYS record comes from a default system parameters record.
TEST(RecordStoreDirectories, ADeepStartDirectoryKeepsItsWholeDefaultDataDirectory) {
  testing::TempDirectory top;
  const std::string deep = top / std::string(60, 'a') + "/" + std::string(60, 'b');
  std::filesystem::create_directories(deep);
  testing::writeFile(
      deep + "/sysparm010000.vlt",
      std::string(reinterpret_cast<const char*>(SystemParametersRecord{}.encode().data()), 816));
  RecordStore store(deep);
  ASSERT_EQ(store.OpenFileSet("SYS"), RecordStore::kOk) << store.FileErrorText;
  EXPECT_EQ(store.baseDataDirectory, deep + "/data/");
  EXPECT_EQ(store.administrationDirectory, deep + "/data/");
  store.CloseFileSet();
}

}  // namespace
}  // namespace tallymoor
