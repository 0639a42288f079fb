/*
 * Tests the file of named journal templates through the fixture's store. The store helper saves a
 * two-row template with its amounts, debiting 4100 and crediting 1100 by the same amount. The
 * applied helper loads a template by name and reports the stored name with its first row's
 * description. Together they check that names are kept in byte order, that an equal name replaces
 * the earlier template, and that loading prefers the exact spelling and otherwise the first
 * case-insensitive match. Names are compared after a cut to 40 characters, deleting needs the
 * exact name, and templates saved without amounts keep only accounts and descriptions.
 */
#include "documents/template_file.h"

#include <gtest/gtest.h>

#include "documents/document_fixture.h"

namespace tallymoor {
namespace {

class TemplateFileTest : public testing::DocumentStore {
 protected:
  // The fatal assertion only ends this helper, not the calling test.
  void store(const std::string& name, double amount = 10) {
    const std::vector<DraftRow> rows = {{"Rent " + name, "4100", "Rent", "CC1", amount, 0, false},
                                        {"", "1100", "Bank", "", 0, amount, false}};
    ASSERT_EQ(saveTemplate(store_, templateOf(name, rows, true)).result,
              TemplateChange::Result::Done);
  }
  std::string applied(const std::string& name) {
    const TemplateLoad load = loadTemplate(store_, name);
    if (load.result != TemplateLoad::Result::Found) return "not found";
    // The first row's description is "Rent " plus the name given to store, so it shows which
    // template was really loaded.
    return load.journalTemplate.name + ": " + rowsOfTemplate(load.journalTemplate)[0].description;
  }
};

TEST_F(TemplateFileTest, NamesStayInByteOrderAndAnEqualNameIsReplaced) {
  // "rent" is stored twice, so only four names result, with capitals sorting before small letters.
  for (const char* name : {"rent", "Rent", "Bank fees", "rent", "Zeta"}) store(name);
  EXPECT_EQ(readTemplateNames(store_),
            (std::vector<std::string>{"Bank fees", "Rent", "Zeta", "rent"}))
      << "capitals sort first; \"rent\" stored twice is one template";
  store("Rent", 99);
  const TemplateLoad load = loadTemplate(store_, "Rent");
  ASSERT_EQ(load.result, TemplateLoad::Result::Found);
  const std::vector<DraftRow> rows = rowsOfTemplate(load.journalTemplate);
  // Saving "Rent" again with 99 replaced the earlier amount of 10 on both sides.
  EXPECT_EQ(rows[0].debit, 99);
  EXPECT_EQ(rows[0].accountNumber, "4100");
  EXPECT_EQ(rows[0].costCentre, "CC1");
  EXPECT_EQ(rows[1].credit, 99);
  // The loaded template yields a row beyond the two stored, and that row has no account.
  EXPECT_EQ(rows[2].accountNumber, "");
}

TEST_F(TemplateFileTest, ApplyPrefersTheExactSpellingThenTheFirstCaseInsensitiveMatch) {
  // Forty 'L's followed by "one", 43 characters, so its stored name is cut to the forty 'L's.
  const std::string long1 = std::string(40, 'L') + "one";
  for (const std::string& name : {std::string("Rent"), std::string("rent"), std::string("WAGES"),
                                  std::string("wageS"), long1})
    store(name);
  struct Case {
    const char* name;
    std::string chosen;
    std::string applied;
  };
  // "wages" has no exact spelling; WAGES precedes wageS in byte order, so it is the first match.
  // The long name differs only after character 40, so it loads long1's template; the reported name
  // is the cut one, while the description keeps the full name.
  const Case cases[] = {
      {"exact capital", "Rent", "Rent: Rent Rent"},
      {"exact small", "rent", "rent: Rent rent"},
      {"no exact spelling: first in file order", "wages", "WAGES: Rent WAGES"},
      {"compared after the 40-character cut", std::string(40, 'L') + "two",
       std::string(40, 'L') + ": Rent " + long1},
      {"a name that has gone", "Deleted", "not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(applied(c.chosen), c.applied);
  }
}

TEST_F(TemplateFileTest, DeleteTakesExactlyTheNameAndRefusesNoName) {
  store("Rent");
  store("rent");
  // An empty name is refused both when deleting and when saving.
  EXPECT_EQ(removeTemplate(store_, "").result, TemplateChange::Result::NoName);
  EXPECT_EQ(saveTemplate(store_, templateOf("", {}, true)).result, TemplateChange::Result::NoName);
  // Deletion does not fall back to a case-insensitive match as loading does.
  EXPECT_EQ(removeTemplate(store_, "RENT").result, TemplateChange::Result::NotFound);
  EXPECT_EQ(readTemplateNames(store_), (std::vector<std::string>{"Rent", "rent"}));
  EXPECT_EQ(removeTemplate(store_, "rent").result, TemplateChange::Result::Done);
  EXPECT_EQ(removeTemplate(store_, "Rent").result, TemplateChange::Result::Done);
  EXPECT_TRUE(readTemplateNames(store_).empty());
  // After the last template is removed, the file exists with no bytes rather than keeping a
  // header.
  EXPECT_EQ(bytesOf("booktemp.vlt"), "") << "deleting the only template leaves an empty file";
}

// Saved with false as the last argument, the 50 is dropped by encode and decode while account and
// description survive.
TEST_F(TemplateFileTest, WithoutAmountsTheAccountsAndDescriptionsAreKept) {
  const std::vector<DraftRow> rows = {{"Rent", "4100", "Rent", "", 50, 0, false}};
  const JournalTemplateRecord t = templateOf("No amounts", rows, false);
  const std::vector<DraftRow> back = rowsOfTemplate(JournalTemplateRecord::decode(t.encode()));
  EXPECT_EQ(back[0].description, "Rent");
  EXPECT_EQ(back[0].accountNumber, "4100");
  EXPECT_EQ(back[0].debit, 0);
  EXPECT_EQ(back[0].credit, 0);
}

}  // namespace
}  // namespace tallymoor
