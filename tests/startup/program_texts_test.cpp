// The program's own texts: every one in every language, each language its own.

#include "startup/program_texts.h"

#include <gtest/gtest.h>

#include <set>

namespace tallymoor {
namespace {

// For each text, the four languages must each give a non-empty wording and no two may match; an
// unknown language name reads the English wording.
TEST(ProgramTexts, EveryTextHasItsOwnWordingInEachLanguageAndOthersReadEnglish) {
  const ProgramText texts[] = {ProgramText::CheckAdministration,
                               ProgramText::AdministrationSound,
                               ProgramText::AdministrationFaults,
                               ProgramText::FreezeRefusedByCheck,
                               ProgramText::FreezeRefusedFrozen,
                               ProgramText::FreezeRefusedUnbalanced,
                               ProgramText::ReportNotInList,
                               ProgramText::PeriodNotInList,
                               ProgramText::TemplateTooLarge,
                               ProgramText::TemplateLineTooLong,
                               ProgramText::SaveTargetIsProgramFile,
                               ProgramText::PeriodFrozenMeanwhile,
                               ProgramText::AdministrationCodeCharacters,
                               ProgramText::AmountTooLarge};
  for (ProgramText text : texts) {
    // The enum's number identifies the failing text in the trace.
    SCOPED_TRACE(static_cast<int>(text));
    std::set<std::string> wordings;
    // The French name is split into two literals because a hex escape keeps reading hex digits and
    // would otherwise take in the a of ais.
    for (const char* language : {"English", "Nederlands", "Deutsch",
                                 "Fran\xe7"
                                 "ais"}) {
      const std::string wording = programText(text, language);
      EXPECT_FALSE(wording.empty()) << language;
      wordings.insert(wording);
    }
    // The set reaches four only if all wordings differ; a language reusing another's wording
    // shrinks it.
    EXPECT_EQ(wordings.size(), 4u) << "a language without its own wording";
    EXPECT_EQ(programText(text, "Klingon"), programText(text, "English"));
  }
  // The German faults wording must keep the %1 marker.
  EXPECT_NE(programText(ProgramText::AdministrationFaults, "Deutsch").find("%1"),
            std::string::npos);
}

}  // namespace
}  // namespace tallymoor
