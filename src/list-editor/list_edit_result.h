#pragma once
// What one operation of a list editor did, so the form shows the matching status text.

#include <string_view>

namespace tallymoor {

enum class ListEditResult {
  Done,             // the operation changed the list or the taken-out entry
  NoRow,            // the current place holds no row (the place after the last row)
  TopReached,       // Up on the first row
  BottomReached,    // Down on the last row or below it
  EntryTakenOut,    // an entry is out of the list: put it back or delete it first
  NothingTakenOut,  // Delete with no entry out of the list
  EntryRefused,     // the check of a new entry refused it; the reason says why
  EntryInUse,       // the taken-out entry is named elsewhere and cannot be deleted
  LoadFailed,       // the list was never read: saving it would drop every row
};

struct ListEditOutcome {
  ListEditResult result = ListEditResult::Done;
  // With EntryRefused: the reason the form's own check gave.
  int reason = 0;

  bool done() const { return result == ListEditResult::Done; }
  friend bool operator==(const ListEditOutcome&, const ListEditOutcome&) = default;
};

// The result's name, for test traces and logs.
std::string_view listEditResultName(ListEditResult result);

}  // namespace tallymoor
