/*
 * Keeps the menu's groups and entries as static tables and builds the visible tree from them.
 * buildMenuTree first adds the root-level entries (group 0) in table order, then one node per
 * group whose right is held, each holding the entries whose group field equals that group's text
 * number. An entry shows only when its condition holds and, if it names a form, formExists knows
 * that form. A group node is added even when none of its entries remain.
 */
#include "startup/main_menu.h"

#include "startup/language_text_numbers.h"

namespace tallymoor {

std::span<const MenuGroup> menuGroups() {
  // Function-local static arrays, so the returned span stays valid for the whole program.
  static const MenuGroup groups[] = {
      {kTextEnduserGroup, MenuRight::Enduser},
      {kTextEnduserManagerGroup, MenuRight::EnduserManager},
      {kTextSystemAdministratorGroup, MenuRight::SystemAdministrator},
  };
  return groups;
}

std::span<const MenuEntry> menuEntries() {
  using enum MenuAction;
  using enum MenuCondition;
  using enum AfterMenuForm;
  // An entry's group field must equal a text number from menuGroups, or 0, or the entry never
  // appears in the tree. Node entry numbers are indices into this array, so reordering rows
  // changes which entry a node stands for. The Users entry, for example, needs both the system
  // administrator right and user identification.
  static const MenuEntry entries[] = {
      {0, kTextChooseAdministration, OpenAdministrationOnlyPanel, nullptr, nullptr, Always, Nothing,
       0},
      {0, kTextChangePassword, OpenChangePasswordPanel, nullptr, nullptr, PasswordChangeable,
       Nothing, 0},

      {kTextEnduserGroup, kTextJournalizing, ShowForm, "Tboeking", "IFS;GLA;JVT", Always, Nothing,
       kTextJournalizing},
      {kTextEnduserGroup, kTextPartners, ShowForm, "Tpartners2", "GLA", Always, Nothing,
       kTextPartnersTitle},
      {kTextEnduserGroup, kTextReports, ShowForm, "TRapport1", "GLA;FRZ", Always, Nothing,
       kTextReportsTitle},

      {kTextEnduserManagerGroup, kTextAdministrationSettings, ShowForm, "Tadministrationsetting",
       "GLA;ADS", Always, RunCaptions, kTextAdministrationSettingsTitle},
      {kTextEnduserManagerGroup, kTextGlCategories, ShowForm, "TLedgercategory", "GLC;", Always,
       Nothing, kTextGlCategories},
      {kTextEnduserManagerGroup, kTextGlAccounts, ShowForm, "TLedger", "FRZ;GLA;GLC", Always,
       Nothing, kTextGlAccounts},

      {kTextSystemAdministratorGroup, kTextSystemSettings, ShowForm, "Tsystemscherm", nullptr,
       Always, SystemSettingsClosed, kTextSystemSettings},
      {kTextSystemAdministratorGroup, kTextAdministrations, ShowForm, "TAdministrations", nullptr,
       Always, AdministrationsClosed, kTextAdministrations},
      {kTextSystemAdministratorGroup, kTextUsers, ShowForm, "TUsers", "USE", UserIdentification,
       Nothing, kTextUsers},
  };
  return entries;
}

namespace {

// An enum value outside the listed cases gives no right.
bool holds(const MenuRights& rights, MenuRight right) {
  switch (right) {
    case MenuRight::Enduser:
      return rights.enduser;
    case MenuRight::EnduserManager:
      return rights.enduserManager;
    case MenuRight::SystemAdministrator:
      return rights.systemAdministrator;
  }
  return false;
}

// PasswordChangeable needs both options on: identification alone does not offer the
// change-password panel.
bool holds(const MenuOptions& options, MenuCondition condition) {
  switch (condition) {
    case MenuCondition::Always:
      return true;
    case MenuCondition::PasswordChangeable:
      return options.userIdentification && options.passwordProtection;
    case MenuCondition::UserIdentification:
      return options.userIdentification;
  }
  return false;
}

bool offered(const MenuEntry& entry, const MenuOptions& options,
             const std::function<bool(const char*)>& formExists) {
  // A panel entry (no form class) needs no formExists; an entry with a form is dropped when
  // formExists is empty or does not know it.
  if (!holds(options, entry.condition)) return false;
  return !entry.formClass || (formExists && formExists(entry.formClass));
}

}  // namespace

std::vector<MenuNode> buildMenuTree(const MenuRights& rights, const MenuOptions& options,
                                    const std::function<bool(const char*)>& formExists) {
  std::vector<MenuNode> nodes;
  const std::span<const MenuEntry> entries = menuEntries();
  // The index is kept as int because MenuNode stores entry indices as int, with -1 marking a
  // group.
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    const MenuEntry& entry = entries[i];
    if (entry.group == 0 && offered(entry, options, formExists))
      nodes.push_back({entry.text, i, {}});
  }
  // Groups follow menuGroups order, after all root-level entries.
  for (const MenuGroup& group : menuGroups()) {
    if (!holds(rights, group.right)) continue;
    MenuNode node{group.text, -1, {}};
    for (int i = 0; i < static_cast<int>(entries.size()); ++i)
      if (entries[i].group == group.text && offered(entries[i], options, formExists))
        node.children.push_back({entries[i].text, i, {}});
    nodes.push_back(std::move(node));
  }
  return nodes;
}

}  // namespace tallymoor
