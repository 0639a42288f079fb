/*
 * Tests loadLanguage against a language file in a temporary start directory, built by joining
 * fixed-size language records. The first test checks that an exact, case-sensitive name match
 * picks that record, and that a miss, including an empty name, ends on the file's last record. The
 * second checks that an empty file keeps the texts already loaded. It also checks that a file that
 * cannot be opened keeps them too, returns false and sets the store's error text. Every load must
 * leave the store's record set closed.
 */
#include "startup/language_loader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "records/byte_codec.h"
#include "startup/language_text_numbers.h"
#include "support/temp_directory.h"

namespace tallymoor {
namespace {

// Builds one raw record of LanguageRecord::kSize bytes with only the name at offset 0 and the yes
// text at offset 446 filled in, returned as a std::string so records can be joined with +.
std::string languageRecord(const std::string& name, const std::string& yes) {
  ByteWriter w(LanguageRecord::kSize);
  w.text(0, 20, name);
  w.text(446, 6, yes);
  Bytes bytes = std::move(w).bytes();
  return std::string(bytes.begin(), bytes.end());
}

class LanguageLoaderTest : public ::testing::Test {
 protected:
  // start is declared before store because members are initialised in declaration order, so the
  // directory exists when store is built from its path.
  testing::TempDirectory start;
  RecordStore store{start.path()};
};

TEST_F(LanguageLoaderTest, FindsTheExactNameOrTakesTheLastRecord) {
  testing::writeFile(start / "vlt010005.lan", languageRecord("English", "Yes") +
                                                  languageRecord("Nederlands", "Ja") +
                                                  languageRecord("Deutsch", "Ja!"));
  struct Case {
    const char* wanted;
    const char* loaded;
  };
  // The last two cases miss: the lowercase name differs from the stored one and the empty name
  // matches nothing, so both end on the last record, Deutsch.
  const Case cases[] = {{"English", "English"},
                        {"Nederlands", "Nederlands"},
                        {"nederlands", "Deutsch"},  // no match: the comparison is exact
                        {"", "Deutsch"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wanted);
    LanguageRecord current;
    ASSERT_TRUE(loadLanguage(store, c.wanted, current));
    EXPECT_EQ(current.name(), c.loaded);
    // Each load must close the record set it opened, whether or not the name matched.
    EXPECT_FALSE(store.isSetOpen());
  }
}

TEST_F(LanguageLoaderTest, AnEmptyFileOrAFailedOpenLeavesTheCurrentTexts) {
  testing::writeFile(start / "vlt010005.lan", languageRecord("English", "Yes"));
  LanguageRecord current;
  ASSERT_TRUE(loadLanguage(store, "English", current));

  // Truncating the file leaves no record to read; the load still reports success and current keeps
  // the English yes text.
  testing::writeFile(start / "vlt010005.lan", "");
  EXPECT_TRUE(loadLanguage(store, "English", current));
  EXPECT_EQ(current.textAt(kTextYes), "Yes");

  ::chmod((start / "vlt010005.lan").c_str(), 0444);
  // The read-only mode set above only blocks the open once privileges are dropped; the failed load
  // returns false, sets the LAN5 text and keeps the old texts.
  testing::AsUnprivilegedUser unprivileged;
  EXPECT_FALSE(loadLanguage(store, "English", current));
  EXPECT_EQ(store.FileErrorText, "IO errorcode: LAN5");
  EXPECT_EQ(current.textAt(kTextYes), "Yes");
  EXPECT_FALSE(store.isSetOpen());
}

// A default-constructed record returns empty text both at offset 0 and at a named text number.
TEST(LanguageRecordBeforeAnyLoad, AllTextsAreEmpty) {
  LanguageRecord current;
  EXPECT_EQ(current.textAt(0), "");
  EXPECT_EQ(current.textAt(kTextEntryInUse), "");
}

}  // namespace
}  // namespace tallymoor
