// The table that the build turns into the shipped "vlt010005.lan".

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "record-store/windows1252.h"
#include "startup/language_text_numbers.h"
#include "tools/language_file.h"
#include "tools/language_table.h"

namespace tallymoor {
namespace {

class ShippedLanguageTexts : public ::testing::Test {
 protected:
  // Reads the table once for the whole suite. byOffset_ keeps pointers into table_->rows, so the
  // table must stay alive and unchanged until TearDownTestSuite.
  static void SetUpTestSuite() {
    table_ = new LanguageTable(
        readLanguageTable(TALLYMOOR_SOURCE_DIR "/src/startup/language/language_texts.tsv"));
    // If two rows shared an offset, the later one would replace the earlier one in the map; the
    // first test's offset chain catches such a table.
    for (const LanguageTableRow& row : table_->rows) byOffset_[row.offset] = &row;
  }
  static void TearDownTestSuite() {
    delete table_;
    table_ = nullptr;
    byOffset_.clear();
  }

  // The text at `offset` in language column `language`, as UTF-8.
  static std::string text(std::size_t offset, std::size_t language) {
    // A missing offset is recorded as a failure and yields an empty string. The calling test goes
    // on, so every missing offset gets reported and not just the first.
    auto row = byOffset_.find(offset);
    if (row == byOffset_.end()) {
      ADD_FAILURE() << "no row at offset " << offset;
      return {};
    }
    // The table holds Windows-1252 bytes. Converting them to UTF-8 lets them be compared with the
    // literals and captions in these tests.
    return windows1252ToUtf8(row->second->texts[language]);
  }

  static LanguageTable* table_;
  static std::map<std::size_t, const LanguageTableRow*> byOffset_;
};

LanguageTable* ShippedLanguageTexts::table_ = nullptr;
std::map<std::size_t, const LanguageTableRow*> ShippedLanguageTexts::byOffset_;

TEST_F(ShippedLanguageTexts, PassesTheChecksAndCoversTheWholeRecord) {
  ASSERT_TRUE(table_->ok()) << ::testing::PrintToString(table_->errors);
  // Each span reaches exactly to the next text: a gap would be a text the table lost.
  std::size_t expected = 0;
  for (const LanguageTableRow& row : table_->rows) {
    EXPECT_EQ(row.offset, expected) << "line " << row.line;
    expected = row.offset + row.span;
  }
  // The last span must end exactly at the record size, so no byte of the record is left without a
  // row.
  EXPECT_EQ(expected, LanguageRecord::kSize);
}

TEST_F(ShippedLanguageTexts, YieldsFourRecordsNamedByTheirLanguage) {
  ASSERT_TRUE(table_->ok());
  std::vector<LanguageRecord> records = buildLanguageRecords(*table_);
  ASSERT_EQ(records.size(), 4u);
  const char* names[] = {"English", "Nederlands", "Deutsch", "Français"};
  for (std::size_t language = 0; language < 4; ++language) {
    SCOPED_TRACE(names[language]);
    EXPECT_EQ(windows1252ToUtf8(records[language].name()), names[language]);
    // A sample of offsets spread over the record, each of which must come out of the built record
    // exactly as the table gave it.
    for (std::size_t offset : {21, 446, 453, 1261, 5832, 8706, 8998, 11243})
      EXPECT_EQ(windows1252ToUtf8(records[language].textAt(offset)), text(offset, language))
          << "offset " << offset;
  }
  const char* yes[] = {"Yes", "Ja", "Ja", "Oui"};
  const char* no[] = {"No", "Nee", "Nein", "Non"};
  for (std::size_t language = 0; language < 4; ++language) {
    EXPECT_EQ(windows1252ToUtf8(records[language].textAt(kTextYes)), yes[language]);
    EXPECT_EQ(windows1252ToUtf8(records[language].textAt(kTextNo)), no[language]);
  }
}

TEST_F(ShippedLanguageTexts, EveryUsedTextIsFilledIn) {
  for (const LanguageTableRow& row : table_->rows) {
    // rfind at position 0 tests for a prefix. A row whose note begins with "reserved" must have
    // all four texts empty, and every other row must have all four filled in.
    bool reserved = row.note.rfind("reserved", 0) == 0;
    for (std::size_t language = 0; language < 4; ++language)
      EXPECT_EQ(row.texts[language].empty(), reserved)
          << "offset " << row.offset << ", " << kTableLanguages[language];
  }
}

// The program finds a menu entry, a type or a kind by its caption, so these texts must
// differ from each other within one language.
TEST_F(ShippedLanguageTexts, TextsTheProgramTellsApartDiffer) {
  struct Group {
    const char* name;
    std::vector<std::size_t> offsets;
    bool ignoreCase;
  };
  std::vector<std::size_t> designations;
  // Fourteen designation captions spaced 31 apart, from 2891 up to 2891 + 13 * 31 = 3294.
  for (std::size_t slot = 0; slot < 14; ++slot) designations.push_back(2891 + 31 * slot);
  const Group groups[] = {
      {"main menu entries and groups",
       {550, 633, 711, 852, 870, 919, 944, 965, 996, 1027, 1058, 1079, 1110, 1133, 1159},
       false},
      {"journal save button: add and change", {424, 460}, false},
      {"yes and no of the rights columns", {446, 453}, false},
      {"GL account types", {2476, 2502, 2454, 2465}, false},
      {"GL category kinds", {2255, 2284}, false},
      {"partner and payment kinds", {5832, 5817, 4515, 4498}, true},
      {"GL account designations", designations, false},
  };
  for (const Group& group : groups) {
    SCOPED_TRACE(group.name);
    for (std::size_t language = 0; language < 4; ++language) {
      std::set<std::string> seen;
      for (std::size_t offset : group.offsets) {
        std::string caption = text(offset, language);
        // Only the partner and payment kinds compare without case. std::tolower folds byte by
        // byte, so in the C locale only ASCII letters lose their case.
        if (group.ignoreCase)
          std::transform(caption.begin(), caption.end(), caption.begin(),
                         [](unsigned char c) { return std::tolower(c); });
        // insert gives false in .second when this caption was already seen in this language. The
        // message names the offset of the second use.
        EXPECT_TRUE(seen.insert(caption).second) << kTableLanguages[language] << ": \"" << caption
                                                 << "\" at offset " << offset << " is used twice";
      }
    }
  }
}

TEST_F(ShippedLanguageTexts, FitTheNarrowerPlacesTheyAreCopiedTo) {
  // The help block keeps file, exit and the help title as string[10], cancel as string[12].
  const std::pair<std::size_t, std::size_t> helpBlock[] = {
      {21, 10}, {123, 10}, {306, 12}, {7631, 10}};
  for (std::size_t language = 0; language < 4; ++language)
    for (auto [offset, width] : helpBlock)
      EXPECT_LE(byOffset_.at(offset)->texts[language].size(), width)
          << "offset " << offset << ", " << kTableLanguages[language];
}

TEST_F(ShippedLanguageTexts, OverwriteQuestionIsAFormatWithOneFileName) {
  for (std::size_t language = 0; language < 4; ++language) {
    std::string question = text(8706, language);
    // The question must contain a %s for the file name.
    std::size_t first = question.find("%s");
    EXPECT_NE(first, std::string::npos) << question;
    // No second % may follow it, so a format call reads exactly one argument.
    EXPECT_EQ(question.find('%', first + 1), std::string::npos) << question;
  }
}

}  // namespace
}  // namespace tallymoor
