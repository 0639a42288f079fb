/*
 * Tests the main menu that buildMenuTree builds from rights, options and a predicate telling which
 * form classes exist, and the static tables behind it: menuEntries, menuGroups and
 * windowTitleTable. The tree is flattened to caption numbers with a group's entries negated, so
 * the expected vectors show both order and nesting. Further tests check that each node points at
 * the entry row with its own caption and group, and that caption numbers are unique and only
 * ShowForm entries name a form class. The last test checks that each menu form has exactly one
 * title row pairing its group with its own caption.
 */
#include "startup/main_menu.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "startup/caption_table.h"
#include "startup/language_text_numbers.h"

namespace tallymoor {
namespace {

// The tree as text numbers: an entry of a group follows it, negated, so a misplaced entry
// shows.
std::vector<int> layout(const std::vector<MenuNode>& nodes) {
  // Top-level nodes keep their sign, so a group and an entry outside any group both come out
  // positive.
  std::vector<int> numbers;
  for (const MenuNode& node : nodes) {
    numbers.push_back(node.text);
    for (const MenuNode& child : node.children) numbers.push_back(-child.text);
  }
  return numbers;
}

// Predicate for tests that want every form class to count as present.
bool everyForm(const char*) { return true; }

TEST(MainMenu, TheTreeFollowsRightsOptionsAndTheFormsThatExist) {
  struct Case {
    const char* name;
    MenuRights rights;
    MenuOptions options;
    std::set<std::string> missingForms;
    std::vector<int> expected;
  };
  // Worked from the cases: the third right alone gives the system administrator group; options
  // {true, false} drop the password change and {false, true} drop Users too; in the last case four
  // missing forms remove their entries, yet the enduser group still shows, empty, because its
  // right is set.
  const Case cases[] = {
      {"all rights, identification and passwords",
       {true, true, true},
       {true, true},
       {},
       {kTextChooseAdministration, kTextChangePassword, kTextEnduserGroup, -kTextJournalizing,
        -kTextPartners, -kTextReports, kTextEnduserManagerGroup, -kTextAdministrationSettings,
        -kTextGlCategories, -kTextGlAccounts, kTextSystemAdministratorGroup, -kTextSystemSettings,
        -kTextAdministrations, -kTextUsers}},
      {"identification without passwords: no password change",
       {false, false, true},
       {true, false},
       {},
       {kTextChooseAdministration, kTextSystemAdministratorGroup, -kTextSystemSettings,
        -kTextAdministrations, -kTextUsers}},
      {"no identification: neither password change nor users",
       {false, false, true},
       {false, true},
       {},
       {kTextChooseAdministration, kTextSystemAdministratorGroup, -kTextSystemSettings,
        -kTextAdministrations}},
      {"logged in without an administration and without right 3",
       {false, false, false},
       {true, true},
       {},
       {kTextChooseAdministration, kTextChangePassword}},
      {"a group shows by its right even when none of its forms exist",
       {true, true, false},
       {true, true},
       {"Tboeking", "Tpartners2", "TRapport1", "TLedger"},
       {kTextChooseAdministration, kTextChangePassword, kTextEnduserGroup, kTextEnduserManagerGroup,
        -kTextAdministrationSettings, -kTextGlCategories}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lambda turns the case's set of missing forms into the exists predicate buildMenuTree
    // takes.
    auto exists = [&](const char* form) { return !c.missingForms.contains(form); };
    EXPECT_EQ(layout(buildMenuTree(c.rights, c.options, exists)), c.expected);
  }
}

TEST(MainMenu, EveryNodeOfAnEntryCarriesItsOwnRow) {
  // Default rights with both options on give only top-level entries, as the fourth case above
  // shows, so here the top-level check does the work.
  for (const MenuNode& node : buildMenuTree({}, {true, true}, everyForm)) {
    if (node.entry >= 0) {
      EXPECT_EQ(menuEntries()[node.entry].text, node.text);
    }
    for (const MenuNode& child : node.children) {
      // Every child must have a row, and that row must name the node above it as its group.
      ASSERT_GE(child.entry, 0);
      EXPECT_EQ(menuEntries()[child.entry].text, child.text);
      EXPECT_EQ(menuEntries()[child.entry].group, node.text);
    }
  }
}

TEST(MainMenu, EntriesAreOneEachAndFormEntriesNameTheirForm) {
  std::set<int> groups;
  for (const MenuGroup& group : menuGroups()) groups.insert(group.text);
  std::set<int> texts;
  for (const MenuEntry& entry : menuEntries()) {
    SCOPED_TRACE(entry.text);
    // insert's second member is false on a duplicate, which catches two entries sharing one
    // caption number.
    EXPECT_TRUE(texts.insert(entry.text).second) << "two entries with one caption number";
    // An entry's group must be 0 or the caption number of a listed group.
    EXPECT_TRUE(entry.group == 0 || groups.contains(entry.group));
    // An entry has a form class exactly when its action is ShowForm.
    EXPECT_EQ(entry.action == MenuAction::ShowForm, entry.formClass != nullptr);
  }
}

TEST(MainMenu, EachMenuFormIsTitledByItsGroupAndItsOwnPart) {
  struct Case {
    const char* form;
    int group;
    int title;
  };
  const Case cases[] = {
      {"Tsystemscherm", kTextSystemAdministratorGroup, kTextSystemSettings},
      {"TUsers", kTextSystemAdministratorGroup, kTextUsers},
      {"TAdministrations", kTextSystemAdministratorGroup, kTextAdministrations},
      {"TLedgercategory", kTextEnduserManagerGroup, kTextGlCategories},
      {"TLedger", kTextEnduserManagerGroup, kTextGlAccounts},
      {"Tboeking", kTextEnduserGroup, kTextJournalizing},
      {"Tpartners2", kTextEnduserGroup, kTextPartnersTitle},
      {"Tadministrationsetting", kTextEnduserManagerGroup, kTextAdministrationSettingsTitle},
      {"TRapport1", kTextEnduserGroup, kTextReportsTitle},
  };
  // Checking the size first makes a title row for a form not listed in the cases fail the test
  // too.
  ASSERT_EQ(windowTitleTable().size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    int rows = 0;
    for (const WindowTitleRow& row : windowTitleTable()) {
      if (std::string(row.form) != c.form) continue;
      ++rows;
      EXPECT_EQ(row.groupOffset, c.group);
      EXPECT_EQ(row.entryOffset, c.title);
    }
    // Counting rows catches both a missing and a duplicated title row for the form.
    EXPECT_EQ(rows, 1);
  }
}

}  // namespace
}  // namespace tallymoor
