/*
 * Maps each list edit result to its enumerator's name as text.
 */
#include "list-editor/list_edit_result.h"

namespace tallymoor {

std::string_view listEditResultName(ListEditResult result) {
  switch (result) {
    case ListEditResult::Done:
      return "Done";
    case ListEditResult::NoRow:
      return "NoRow";
    case ListEditResult::TopReached:
      return "TopReached";
    case ListEditResult::BottomReached:
      return "BottomReached";
    case ListEditResult::EntryTakenOut:
      return "EntryTakenOut";
    case ListEditResult::NothingTakenOut:
      return "NothingTakenOut";
    case ListEditResult::EntryRefused:
      return "EntryRefused";
    case ListEditResult::EntryInUse:
      return "EntryInUse";
    case ListEditResult::LoadFailed:
      return "LoadFailed";
  }
  // Reached only for a value outside the enumerators, such as an integer cast to the type.
  return "?";
}

}  // namespace tallymoor
