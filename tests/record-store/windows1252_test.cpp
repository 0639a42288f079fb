/*
 * Checks the conversion between UTF-8 and the Windows-1252 code page with one table of cases. Each
 * case gives the UTF-8 text, the bytes expected in storage, and whether the text comes back
 * unchanged. Anything the code page cannot hold, including malformed, overlong, surrogate and
 * out-of-range sequences, must be stored as a question mark.
 */
#include "record-store/windows1252.h"

#include <gtest/gtest.h>

namespace tallymoor {
namespace {

TEST(Windows1252, ConvertsBothWaysAndMarksWhatItCannotHold) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string stored;
    bool roundTrips;
  };
  const Case cases[] = {
      {"plain ASCII", "Cash 1000", "Cash 1000", true},
      {"Latin-1 letters",
       "Fran\xC3\xA7"
       "ais \xC3\xA9t\xC3\xA9",
       "Fran\xE7"
       "ais \xE9t\xE9",
       true},
      {"euro sign lies in the 0x80 row", "\xE2\x82\xAC 12,50", "\x80 12,50", true},
      {"typographic quotes", "\xE2\x80\x9Cq\xE2\x80\x9D", "\x93q\x94", true},
      {"a character outside the code page", "\xE2\x82\xBD", "?", false},
      {"a character beyond the basic plane", "\xF0\x9F\x98\x80x", "?x", false},
      {"a malformed byte",
       std::string("a\xFF"
                   "b"),
       "a?b", false},
      {"an overlong slash", "..\xC0\xAF..", "..?..", false},
      {"an overlong NUL", std::string("a\xC0\x80z"), "a?z", false},
      {"an overlong three-byte slash", "\xE0\x80\xAF", "?", false},
      {"an overlong four-byte letter", "\xF0\x80\x81\x81", "?", false},
      {"a surrogate half", "x\xED\xA0\x80y", "x?y", false},
      {"a code point past U+10FFFF", "\xF4\x90\x80\x80!", "?!", false},
      {"the last code point", "\xF4\x8F\xBF\xBF", "?", false},
      {"a C1 control character in two bytes", "\xC2\x81", "\x81", true},
      {"a question mark typed is kept, not lost", "what?", "what?", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(utf8ToWindows1252(c.utf8), c.stored);
    // fitsWindows1252 has to agree with the table even where the stored text holds a question
    // mark, because a typed question mark still fits while one produced by conversion does not.
    EXPECT_EQ(fitsWindows1252(c.utf8), c.roundTrips) << "it fits exactly when nothing is lost";
    // The reverse conversion is checked only for lossless cases, since a stored question mark
    // cannot tell which character it replaced.
    if (c.roundTrips) {
      EXPECT_EQ(windows1252ToUtf8(c.stored), c.utf8);
    }
  }
}

}  // namespace
}  // namespace tallymoor
