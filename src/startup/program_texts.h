#pragma once
// The program's own texts in the four languages, for what the language file has no place for.
// The language is the session's; any other name reads English.

#include <string>

namespace tallymoor {

enum class ProgramText {
  CheckAdministration,      // the menu entry of the integrity check
  AdministrationSound,      // the check found nothing
  AdministrationFaults,     // heads the list of faults; "%1" is their number
  FreezeRefusedByCheck,     // a freeze refused because the check found faults
  FreezeRefusedFrozen,      // another copy froze the period meanwhile
  FreezeRefusedUnbalanced,  // the books do not balance any more
  // An administration's short name with a character the files cannot hold; "%1" is the name.
  AdministrationCodeCharacters,
  // A voucher amount too large to post; "%1" is the limit as shown.
  AmountTooLarge,
};

// The text in the session's language.
std::string programText(ProgramText text);
// The text in the language named ("English", "Nederlands", "Deutsch", "Français").
std::string programText(ProgramText text, const std::string& language);

}  // namespace tallymoor
