/*
 * Tests that a VoucherKey orders as the bytes of its date followed by its entry number. It also
 * tests that the date is cut to 8 characters and the entry number to 20, that keyOf gives the same
 * key from an encoded journal record, and how blankPadded and withoutTrailingBlanks pad and trim
 * text.
 */
#include "journal/voucher_key.h"

#include <gtest/gtest.h>

#include "journal/blank_padded_text.h"

namespace tallymoor {
namespace {

TEST(VoucherKey, ComparesDateAndEntryNumberRunTogetherAsBytes) {
  struct Case {
    const char* name;
    VoucherKey smaller;
    VoucherKey larger;
  };
  // Byte order puts "10" before "9" because '1' is below '9'. "\xE9" after "z" shows the bytes are
  // compared as unsigned.
  const Case cases[] = {
      {"\"10\" before \"9\"", {"20240110", "10"}, {"20240110", "9"}},
      {"the date first", {"20240109", "Z"}, {"20240110", "A"}},
      {"a prefix first", {"20240110", "1"}, {"20240110", "10"}},
      {"no entry number first", {"20240110", ""}, {"20240110", " "}},
      {"bytes above 127 after ASCII", {"20240110", "z"}, {"20240110", "\xE9"}},
      {"upper case before lower case", {"20240110", "Z"}, {"20240110", "a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_LT(c.smaller, c.larger);
    EXPECT_GT(c.larger, c.smaller);
    EXPECT_LT(c.smaller.text(), c.larger.text());
  }
}

TEST(VoucherKey, HoldsWhatTheRecordHolds) {
  // "2024011099" keeps its first 8 characters, and the 24-digit entry number keeps its first 20.
  const VoucherKey key("2024011099", "123456789012345678901234");
  EXPECT_EQ(key.date(), "20240110");
  EXPECT_EQ(key.entryNumber(), "12345678901234567890");
  JournalLineRecord line;
  line.date = "20240110";
  line.entryNumber = "123456789012345678901234";
  // The record round trip yields the same key, so the record's field widths agree with the key's
  // cuts.
  EXPECT_EQ(keyOf(JournalLineRecord::decode(line.encode())), key);
}

TEST(BlankPaddedText, TextAndThirtyBlanksCutToTheWidth) {
  struct Case {
    const char* text;
    std::size_t width;
    std::string stored;
  };
  // The text gets 30 blanks and is then cut to the width. "Rent" at width 50 therefore becomes 34
  // characters, not 50, while "1000" at width 15 fills all 15.
  for (const Case& c :
       {Case{"1000", 15, "1000" + std::string(11, ' ')},
        Case{"Rent", 50, "Rent" + std::string(30, ' ')}, Case{"", 20, std::string(20, ' ')},
        Case{"A caption of more than thirty characters", 30, "A caption of more than thirty "}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(blankPadded(c.text, c.width), c.stored);
  }
  EXPECT_EQ(withoutTrailingBlanks("1000           "), "1000");
  EXPECT_EQ(withoutTrailingBlanks(" a b  "), " a b");
  EXPECT_EQ(withoutTrailingBlanks("   "), "");
}

}  // namespace
}  // namespace tallymoor
