#pragma once
// The main menu as one table: each entry's place, what it opens and what follows when its
// form closes. The menu tree, the dispatch and the window titles of the menu's forms are
// all made from it, so an entry is known by its row, never by the text it shows.

#include <functional>
#include <span>
#include <vector>

namespace tallymoor {

// Who sees a group of the menu.
enum class MenuRight { Enduser, EnduserManager, SystemAdministrator };

// When an entry is offered, apart from its group's right.
enum class MenuCondition {
  Always,
  PasswordChangeable,  // user identification and password protection both on
  UserIdentification,
};

enum class MenuAction { ShowForm, OpenChangePasswordPanel, OpenAdministrationOnlyPanel };

// What the start screen does once the entry's form has closed.
enum class AfterMenuForm {
  Nothing,
  RunCaptions,
  // Restores the rights, reloads and refills the administrations, asks for the
  // administration only.
  SystemSettingsClosed,
  // Refills the administration choice and asks for the administration only.
  AdministrationsClosed,
};

struct MenuGroup {
  int text;  // language text number of the group's caption
  MenuRight right;
};

struct MenuEntry {
  int group;  // text number of its group; 0 for an entry directly below the root
  int text;   // text number of its caption
  MenuAction action;
  const char* formClass;  // the form shown; nullptr for a panel of the start screen
  const char* openSet;    // opened and handed over to the form; nullptr for none
  MenuCondition condition;
  AfterMenuForm afterwards;
  // Text number of the form's own part of its window title; 0 when the menu sets none.
  int titleText;
};

// The groups, in tree order.
std::span<const MenuGroup> menuGroups();
// The entries, in tree order; an entry's index is its identity in the tree.
std::span<const MenuEntry> menuEntries();

struct MenuRights {
  bool enduser = true;
  bool enduserManager = true;
  bool systemAdministrator = true;
};

struct MenuOptions {
  bool userIdentification = false;
  bool passwordProtection = false;
};

// One node below the root: a group (entry == -1) with its entries, or an entry.
struct MenuNode {
  int text = 0;
  int entry = -1;  // index into menuEntries()
  std::vector<MenuNode> children;
};

// The nodes below the root for these rights and options. A group shows by its right alone;
// an entry whose form `formExists` does not know is left out.
std::vector<MenuNode> buildMenuTree(const MenuRights& rights, const MenuOptions& options,
                                    const std::function<bool(const char*)>& formExists);

}  // namespace tallymoor
