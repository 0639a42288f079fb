// The freeze file's labels follow each other and the status fields follow its last record,
// under both year-label rules.

#include "integrity/freeze_status_check.h"

#include <gtest/gtest.h>

#include "integrity/integrity_fixture.h"

namespace tallymoor {
namespace {

// Each case pairs a label and its rule with the expected next label: a calendar year adds one
// ("2099" gives "2100"), a split year moves both two-digit halves on and wraps ("9900" gives
// "0001"), a four-digit label under the split rule opens the split year that starts in it ("2008"
// gives "0809"), and a label that is not four digits gives the empty string.
TEST(NextYearLabelTest, FollowsTheBookYearsLabelRule) {
  struct Case {
    const char* name;
    const char* year;
    bool calendar;
    const char* next;
  };
  const Case cases[] = {
      {"calendar year", "2008", true, "2009"},
      {"calendar year into a new century", "2099", true, "2100"},
      {"split year", "0809", false, "0910"},
      {"split year into a new century", "9900", false, "0001"},
      {"first freeze of a split year: the calendar year before it", "2008", false, "0809"},
      {"not four digits", "208", true, ""},
      {"letters", "20a8", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(nextYearLabel(c.year, c.calendar), c.next);
  }
}

// check writes the given freeze records as the whole freeze file, then runs the freeze check
// against the given settings and returns only the kind and place of each fault.
class FreezeStatusCheckTest : public testing::IntegrityBooks {
 protected:
  std::vector<testing::FaultPlace> check(const std::vector<FreezeRecord>& freezes,
                                         const AdminSettingsRecord& settings) {
    testing::writeRecords(pathOf(FileCode::FRZ), freezes);
    // The set opens the freeze file, which store_.file needs below; it stays open until check
    // returns, and a failed open is reported with the store's own message.
    FileSet set(store_, "FRZ");
    EXPECT_TRUE(set.ok()) << store_.openFailureMessage();
    FaultList faults;
    checkFreezeFile(&store_.file(FileCode::FRZ), settings, faults);
    return testing::placesOf(faults.faults());
  }
};

// Only the label and the approved year are set; the approved year defaults to empty, as in the
// first freeze of every case below.
FreezeRecord frozen(const std::string& label, const std::string& approvedBefore = "") {
  FreezeRecord r;
  r.periodLabel = label;
  r.approvedYear = approvedBefore;
  return r;
}

// Only the status fields are filled; the period count is narrowed to the record's 16-bit field, so
// callers pass small counts.
AdminSettingsRecord status(const std::string& start, int count, const std::string& approved,
                           const std::string& lastClosed, const std::string& year,
                           const std::string& period) {
  AdminSettingsRecord s;
  s.startDate = start;
  s.periodCount = static_cast<std::int16_t>(count);
  s.approvedYear = approved;
  s.lastClosedPeriod = lastClosed;
  s.currentYear = year;
  s.currentPeriod = period;
  return s;
}

// The faulty cases: "0809" counted on as a calendar year gives "0810" rather than "0910", so the
// settings are faulted; a second record labelled in the same year 2007 is faulted at record 2.
TEST_F(FreezeStatusCheckTest, YearsThatRollOverAgreeUnderTheirLabelRule) {
  struct Case {
    const char* name;
    std::vector<FreezeRecord> freezes;
    AdminSettingsRecord settings;
    std::vector<testing::FaultPlace> expected;
  };
  const std::vector<Case> cases = {
      {"calendar year end",
       {frozen("2007-01/01"), frozen("2008-01/04", "2007"), frozen("2008-02/04", "2007"),
        frozen("2008-03/04", "2007"), frozen("2008-04/04", "2007")},
       status("20090101", 4, "2008", "04/04", "2009", "01/04"),
       {}},
      {"split year end",
       {frozen("2008-01/01"), frozen("0809-01/02", "2008"), frozen("0809-02/02", "2008")},
       status("20090701", 2, "0809", "02/02", "0910", "01/02"),
       {}},
      {"split year end whose next year was counted as a calendar year",
       {frozen("2008-01/01"), frozen("0809-01/02", "2008"), frozen("0809-02/02", "2008")},
       status("20090701", 2, "0809", "02/02", "0810", "01/02"),
       {{"status-fields", "settings"}}},
      {"a new period count after the year end",
       {frozen("2007-01/01"), frozen("2008-01/01", "2007"), frozen("2009-01/12", "2008")},
       status("20090101", 12, "2008", "01/12", "2009", "02/12"),
       {}},
      {"a year end whose next label keeps the year",
       {frozen("2007-01/01"), frozen("2007-01/12", "2007")},
       status("20080101", 12, "2007", "01/12", "2007", "02/12"),
       {{"freeze-labels", "freeze.vlt record 2"}}},
      {"a year end whose current period is not the first",
       {frozen("2007-01/01")},
       status("20080101", 12, "2007", "01/01", "2008", "02/12"),
       {{"status-fields", "settings"}}},
      {"no freeze at all", {}, status("20080101", 12, "", "", "2008", "00/00"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The expected places are sorted, so check must return its places in that same sorted order
    // for the comparison to hold.
    std::vector<testing::FaultPlace> expected = c.expected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(check(c.freezes, c.settings), expected);
  }
}

}  // namespace
}  // namespace tallymoor
