/*
 * Tests the text helpers that fill report templates: escaping values for RTF, replacing the field
 * tags of a template line with their values, falling back on values common to every row, listing
 * the tags a line holds and cutting a journal caption to its value. Each test is a table of cases
 * run through one call, with the case's name in the trace of a failure.
 */
#include "reports/tag_values.h"

#include <gtest/gtest.h>

#include "reports/common_report_tags.h"
#include "reports/rtf_escape.h"

namespace tallymoor {
namespace {

// Backslash and braces gain a backslash, so \par in a value prints as text; only bytes above 127
// become \'hh with lowercase hex, and 127 passes unchanged.
TEST(EscapeRtfText, EscapesControlCharactersAndBytesAbove127) {
  struct Case {
    const char* name;
    std::string value;
    std::string rtf;
  };
  const Case cases[] = {
      {"plain text stays", "Cash 1000", "Cash 1000"},
      {"backslash", "a\\b", "a\\\\b"},
      {"braces", "{x}", "\\{x\\}"},
      {"a control word stays text", "\\par", "\\\\par"},
      {"bytes above 127", "Caf\xe9 \x80 \xff", "Caf\\'e9 \\'80 \\'ff"},
      {"byte 127 stays", "\x7f", "\x7f"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(escapeRtfText(c.value), c.rtf);
  }
}

// Tags are replaced left to right, each occurrence taking the next value given for its tag; once
// those run out, later occurrences stay as text. Scanning resumes after an inserted value: in
// "<de<x>sc>" the empty <x> leaves "<desc>", which is not filled. A tag must match whole, so
// "<Subtotal1>" never takes the start of "<Subtotal1nextpage>".
TEST(FillTags, ReplacesEachOccurrenceWithTheNextValueAndNeverRescansAValue) {
  struct Case {
    const char* name;
    std::string line;
    TagValues values;
    std::string filled;
  };
  const Case cases[] = {
      {"one tag", "\\fs20 <desc>\\par", {{"<desc>", "Rent"}}, "\\fs20 Rent\\par"},
      {"the template's own text stays, the value is escaped",
       "{\\b <Company>}\\'e9",
       {{"<Company>", "Caf\xe9 {Ltd}"}},
       "{\\b Caf\\'e9 \\{Ltd\\}}\\'e9"},
      {"a value holding a tag is not replaced again",
       "<desc> <debit>",
       {{"<desc>", "see <debit>"}, {"<debit>", "5,00"}},
       "see <debit> 5,00"},
      {"a value holding its own tag", "<desc>|<desc>", TagValues().add("<desc>", "<desc>"),
       "<desc>|<desc>"},
      {"a value that completes a tag with the text after it",
       "<de<x>sc>",
       {{"<x>", ""}, {"<desc>", "D"}},
       "<desc>"},
      {"one value: only the first occurrence", "<gln> <gln>", {{"<gln>", "1000"}}, "1000 <gln>"},
      {"two values: the first and the second occurrence, a third stays",
       "<cpttot> <cpttot> <cpttot>", TagValues().add("<cpttot>", "1").add("<cpttot>", "2"),
       "1 2 <cpttot>"},
      {"each line starts again with the first value", "<cpttot>",
       TagValues().add("<cpttot>", "1").add("<cpttot>", "2"), "1"},
      {"a tag that is the start of a longer one",
       "<Subtotal1nextpage> <Subtotal1>",
       {{"<Subtotal1>", "s"}},
       "<Subtotal1nextpage> s"},
      {"an unclosed tag at the end of the line", "x <debit", {{"<debit>", "1"}}, "x <debit"},
      {"no values", "<debit>", {}, "<debit>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fillTags(c.line, c.values), c.filled);
  }
}

// Passing common values must give the line that merging them into the row's values with addMissing
// gives. A tag the row has never falls back, even with its values used up: the third <debit> stays
// though common holds one, and the second <gln> stays rather than reading "common".
TEST(FillTags, TakesTheTagsThatTheRowLacksFromTheCommonValuesAsIfTheyWereAdded) {
  const TagValues common =
      TagValues{{"<Company>", "Acme {Ltd}"}, {"<gln>", "common"}}.add("<debit>", "c1");
  struct Case {
    const char* name;
    std::string line;
    TagValues values;
  };
  const Case cases[] = {
      {"a common tag among the row's",
       "<gld> <Company> <debit>",
       {{"<gld>", "20240101"}, {"<debit>", "5,00"}}},
      {"the row's value stands over the common one", "<gln>|<gln>", {{"<gln>", "1000"}}},
      {"a row tag whose values are used up does not fall back", "<debit> <debit> <debit>",
       TagValues().add("<debit>", "1").add("<debit>", "2")},
      {"no row values", "<Company> <Company> <gln>", {}},
      {"a common value holding a row tag is not replaced again",
       "<Company><desc>",
       {{"<desc>", "d"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TagValues merged = c.values;
    merged.addMissing(common);
    EXPECT_EQ(fillTags(c.line, c.values, common), fillTags(c.line, merged));
  }
  // Common values are escaped like row values: {Ltd} comes out as \{Ltd\}.
  EXPECT_EQ(fillTags("<gln> <Company>", {{"<gln>", "1000"}}, common), "1000 Acme \\{Ltd\\}");
}

TEST(TagsIn, FindsTagLikeTextOnly) {
  // The expected list shows that a tag needs its closing '>', may hold spaces and '&', that "<1x>"
  // is no tag, and that in "<<DATUM>>" only the inner tag counts.
  EXPECT_EQ(tagsIn("<gld> a < b <Income statementname><FromP&L> <1x> <<DATUM>> <x"),
            (std::vector<std::string>{"<gld>", "<Income statementname>", "<FromP&L>", "<DATUM>"}));
  EXPECT_TRUE(tagsIn("").empty());
  EXPECT_TRUE(tagsIn("<").empty());
}

// The three characters of the prefix are dropped; a caption of three characters or fewer gives an
// empty value.
TEST(JournalCaptionValue, DropsThePrefixAndNeverReadsPastTheEnd) {
  struct Case {
    const char* name;
    std::string caption;
    std::string value;
  };
  const Case cases[] = {
      {"a caption with its prefix", "4. Journal", "Journal"},
      {"four characters", "4. J", "J"},
      {"three characters", "4. ", ""},
      {"shorter", "4", ""},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(journalCaptionValue(c.caption), c.value);
  }
}

}  // namespace
}  // namespace tallymoor
