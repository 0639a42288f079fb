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

  ReportNotInList,          // Generate with a report type typed in that the list lacks
  PeriodNotInList,          // a report asked for a period typed in ("%1") that the list lacks
  TemplateTooLarge,         // template "%1" is larger than "%2" KiB
  TemplateLineTooLong,      // template "%1" has a line ("%3") longer than "%2" KiB
  SaveTargetIsProgramFile,  // a report was to be saved over "%1", a file of the program
  // A voucher refused under the files' locks: its date lies in a period that another copy
  // froze after this form worked out its first open date.
  PeriodFrozenMeanwhile,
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
