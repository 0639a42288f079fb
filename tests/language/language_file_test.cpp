/*
 * Tests that buildLanguageRecords turns a parsed table into one fixed-size record per language
 * column, and that writeLanguageFile stores those records back to back. SetUp gives each test a
 * fresh temporary directory and a four-row table at offsets 0, 21, 32 and 54. The row at 54 has a
 * span of 300, so the rows reach 354. The tests check the encoded bytes and the file layout, that
 * rewriting shortens an older longer file, and that a failed write names the path and creates
 * nothing.
 */
#include "tools/language_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "startup/language_text_numbers.h"
#include "tools/language_table.h"

namespace tallymoor {
namespace {

namespace fs = std::filesystem;

class LanguageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The gtest random seed and the test name keep the directories of repeated or parallel runs
    // apart.
    dir_ =
        fs::temp_directory_path() /
        ("language_file_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // remove_all first clears anything an aborted earlier run left behind.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Each row is offset, span, one text per language and then a note. The row at 32 leaves every
    // language empty, so textAt(32) must come back as an empty string.
    table_ = parseLanguageTable(std::string(kTableHeader) +
                                "\n"
                                "0\t21\tEnglish\tNederlands\tDeutsch\tFrançais\tnames\n"
                                "21\t11\tFile\tBestand\tDatei\tFichier\tfile menu\n"
                                "32\t22\t\t\t\t\tleft empty\n"
                                "54\t300\tSave\tOpslaan\tSpeichern\tEnregistrer\twide span\n");
    ASSERT_TRUE(table_.ok()) << ::testing::PrintToString(table_.errors);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  LanguageTable table_;
};

TEST_F(LanguageFileTest, OneRecordPerLanguageWithEachTextAtItsOffset) {
  std::vector<LanguageRecord> records = buildLanguageRecords(table_);
  ASSERT_EQ(records.size(), 4u);
  const char* files[] = {"File", "Bestand", "Datei", "Fichier"};
  const char* saves[] = {"Save", "Opslaan", "Speichern", "Enregistrer"};
  for (std::size_t language = 0; language < records.size(); ++language) {
    SCOPED_TRACE(kTableLanguages[language]);
    const Bytes& bytes = records[language].encode();
    ASSERT_EQ(bytes.size(), LanguageRecord::kSize);
    EXPECT_EQ(records[language].textAt(kTextFile), files[language]);
    EXPECT_EQ(records[language].textAt(32), "");
    EXPECT_EQ(records[language].textAt(kTextSave), saves[language]);
    // Only the length bytes and the characters are set; the rest of the record is zero.
    std::size_t used = 0;
    // A set text costs one length byte plus its characters, and an empty text costs nothing. For
    // English that is 7+1 for the name, 4+1 for "File", 0 at 32 and 4+1 for "Save", which makes 18
    // nonzero bytes.
    for (std::size_t offset : {0, 21, 32, 54}) used += bytes[offset] + (bytes[offset] ? 1 : 0);
    // Counting the zero bytes over the whole record shows that nothing else was written, as long
    // as no text holds a zero byte.
    EXPECT_EQ(LanguageRecord::kSize - std::count(bytes.begin(), bytes.end(), 0), used);
  }
  EXPECT_EQ(records[3].name(),
            "Fran\xE7"
            "ais");  // stored in Windows-1252
}

TEST_F(LanguageFileTest, WritesTheRecordsOneAfterTheOther) {
  std::vector<LanguageRecord> records = buildLanguageRecords(table_);
  std::string path = (dir_ / "vlt010005.lan").string();
  ASSERT_EQ(writeLanguageFile(path, records), "");

  std::ifstream in(path, std::ios::binary);
  Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Four languages times kSize, with no header or separator around the records.
  ASSERT_EQ(file.size(), 4 * LanguageRecord::kSize);
  for (std::size_t language = 0; language < records.size(); ++language) {
    SCOPED_TRACE(kTableLanguages[language]);
    Bytes stored(file.begin() + language * LanguageRecord::kSize,
                 file.begin() + (language + 1) * LanguageRecord::kSize);
    EXPECT_EQ(stored, records[language].encode());
  }
  // The directory must hold only the target file, so any helper file used while writing has to be
  // gone after a success.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
      << "no partial file may stay behind";
}

TEST_F(LanguageFileTest, RewritingReplacesTheWholeFile) {
  std::string path = (dir_ / "vlt010005.lan").string();
  // The old file is five records long, one more than the new content, so a write that did not
  // truncate would leave a tail of 'x' behind.
  std::ofstream(path) << std::string(5 * LanguageRecord::kSize, 'x');
  ASSERT_EQ(writeLanguageFile(path, buildLanguageRecords(table_)), "");
  EXPECT_EQ(fs::file_size(path), 4 * LanguageRecord::kSize);
}

TEST_F(LanguageFileTest, AnUnwritableDirectoryIsAnErrorAndLeavesNoFile) {
  // The parent directory "missing" does not exist, so the write must fail and the error has to
  // contain the full path.
  std::string path = (dir_ / "missing" / "vlt010005.lan").string();
  std::string error = writeLanguageFile(path, buildLanguageRecords(table_));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  // The writer must not create the missing directory on its way to the file.
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

}  // namespace
}  // namespace tallymoor
