/*
 * Maps each ProgramText to its text in one of four languages held directly in code, the column
 * picked by the session's language name. Lookup is a linear scan of kRows; the language name is
 * compared exactly, and any name not recognised selects the first column. Texts carry placeholders
 * %1, %2 and %3 that callers fill in; nothing here substitutes them.
 */
#include "startup/program_texts.h"

#include <array>

#include "startup/session.h"

namespace tallymoor {
namespace {

// English, Dutch, German, French; Windows-1252 bytes as the language file holds them.
struct Row {
  // The key that programText searches for; each value should appear in one row only, as the first
  // match is the one returned.
  ProgramText text;
  // Four texts in the column order languageIndex returns: 0 English, 1 Dutch, 2 German, 3 French.
  std::array<const char*, 4> languages;
};

// A literal is cut after a hex escape wherever the next letter is itself a hex digit, since the
// escape would otherwise absorb it: \xe9 followed directly by e would read as one longer escape.
// Adjacent literals are joined by the compiler, so each cut ends the escape at the right byte.
// Keep this when editing any text here.
constexpr Row kRows[] = {
    {ProgramText::CheckAdministration,
     {"Check the administration", "Administratie controleren",
      "Mandant pr\xfc"
      "fen",
      "V\xe9rifier le dossier"}},
    {ProgramText::AdministrationSound,
     {"The check found no fault in the administration.",
      "De controle vond geen fout in de administratie.",
      "Die Pr\xfc"
      "fung fand keinen Fehler im Mandanten.",
      "La v\xe9rification n'a trouv\xe9 aucune erreur dans le dossier."}},
    {ProgramText::AdministrationFaults,
     {"The check found %1 fault(s) in the administration:",
      "De controle vond %1 fout(en) in de administratie:",
      "Die Pr\xfc"
      "fung fand %1 Fehler im Mandanten:",
      "La v\xe9rification a trouv\xe9 %1 erreur(s) dans le dossier :"}},
    {ProgramText::FreezeRefusedByCheck,
     {"The period is not frozen: the check of the administration found faults.",
      "De periode is niet afgesloten: de controle van de administratie vond fouten.",
      "Die Periode wurde nicht abgeschlossen: die Pr\xfc"
      "fung des Mandanten fand Fehler.",
      "La p\xe9riode n'est pas cl\xf4tur\xe9"
      "e : la v\xe9rification du dossier a trouv\xe9 des erreurs."}},
    {ProgramText::FreezeRefusedFrozen,
     {"The period is not frozen: it was frozen meanwhile, by another copy of the program.",
      "De periode is niet afgesloten: een ander exemplaar van het programma sloot haar al af.",
      "Die Periode wurde nicht abgeschlossen: ein anderes Programm schloss sie inzwischen ab.",
      "La p\xe9riode n'est pas cl\xf4tur\xe9"
      "e : une autre copie du programme l'a d\xe9j\xe0 cl\xf4tur\xe9"
      "e."}},
    {ProgramText::FreezeRefusedUnbalanced,
     {"The period is not frozen: the books no longer balance; make the balance sheet again.",
      "De periode is niet afgesloten: de boeken sluiten niet meer; maak de balans opnieuw.",
      "Die Periode wurde nicht abgeschlossen: die B\xfc"
      "cher sind nicht mehr ausgeglichen; erstellen Sie die Bilanz neu.",
      "La p\xe9riode n'est pas cl\xf4tur\xe9"
      "e : les comptes ne sont plus \xe9quilibr\xe9s ; refaites le bilan."}},

    {ProgramText::ReportNotInList,
     {"Choose one of the reports in the list.", "Kies een van de rapporten uit de lijst.",
      "W\xe4hlen Sie einen der Berichte aus der Liste.",
      "Choisissez un des rapports de la liste."}},
    {ProgramText::PeriodNotInList,
     {"\"%1\" is not one of the periods in the list; choose a period from the list.",
      "\"%1\" is geen van de perioden in de lijst; kies een periode uit de lijst.",
      "\"%1\" ist keine der Perioden in der Liste; w\xe4hlen Sie eine Periode aus der Liste.",
      "\"%1\" n'est pas une des p\xe9riodes de la liste ; choisissez une p\xe9riode dans la "
      "liste."}},
    {ProgramText::TemplateTooLarge,
     {"The report template %1 is larger than %2 KiB and is not used; nothing is printed.",
      "Het rapportsjabloon %1 is groter dan %2 KiB en wordt niet gebruikt; er wordt niets "
      "afgedrukt.",
      "Die Berichtsvorlage %1 ist gr\xf6\xdf"
      "er als %2 KiB und wird nicht verwendet; es wird nichts gedruckt.",
      "Le mod\xe8le de rapport %1 d\xe9passe %2 Kio et n'est pas utilis\xe9 ; rien n'est "
      "imprim\xe9."}},
    {ProgramText::TemplateLineTooLong,
     {"The report template %1 has a line longer than %2 KiB (line %3) and is not used; nothing "
      "is printed.",
      "Het rapportsjabloon %1 heeft een regel langer dan %2 KiB (regel %3) en wordt niet "
      "gebruikt; er wordt niets afgedrukt.",
      "Die Berichtsvorlage %1 hat eine Zeile l\xe4nger als %2 KiB (Zeile %3) und wird nicht "
      "verwendet; es wird nichts gedruckt.",
      "Le mod\xe8le de rapport %1 a une ligne de plus de %2 Kio (ligne %3) et n'est pas "
      "utilis\xe9 ; rien n'est imprim\xe9."}},
    {ProgramText::SaveTargetIsProgramFile,
     {"The report is not saved: %1 is one of the program's own files or lies among the "
      "administrations' data; choose another file.",
      "Het rapport is niet opgeslagen: %1 is een bestand van het programma zelf of ligt bij de "
      "gegevens van de administraties; kies een ander bestand.",
      "Der Bericht wurde nicht gespeichert: %1 ist eine Datei des Programms selbst oder liegt "
      "bei den Daten der Mandanten; w\xe4hlen Sie eine andere Datei.",
      "Le rapport n'est pas enregistr\xe9 : %1 est un fichier du programme ou se trouve parmi "
      "les donn\xe9"
      "es des dossiers ; choisissez un autre fichier."}},
    {ProgramText::PeriodFrozenMeanwhile,
     {"Not saved: another copy of the program has frozen the period of this date meanwhile.",
      "Niet bewaard: een ander exemplaar van het programma heeft de periode van deze datum "
      "intussen afgesloten.",
      "Nicht gespeichert: ein anderes Programm hat die Periode dieses Datums inzwischen "
      "abgeschlossen.",
      "Non enregistr\xe9 : une autre copie du programme a entre-temps cl\xf4tur\xe9 la "
      "p\xe9riode de cette date."}},
    {ProgramText::AdministrationCodeCharacters,
     {"The short name \"%1\" has a character that cannot be stored; use letters, digits and "
      "signs of Western European languages only.",
      "De korte naam \"%1\" bevat een teken dat niet opgeslagen kan worden; gebruik alleen "
      "letters, cijfers en tekens van West-Europese talen.",
      "Der Kurzname \"%1\" enth\xe4lt ein Zeichen, das nicht gespeichert werden kann; "
      "verwenden Sie nur Buchstaben, Ziffern und Zeichen westeurop\xe4ischer Sprachen.",
      "Le nom court \xab %1 \xbb contient un caract\xe8re qui ne peut pas \xea"
      "tre enregistr\xe9 ; utilisez uniquement des lettres, des chiffres et des signes des "
      "langues d'Europe occidentale."}},
    {ProgramText::AmountTooLarge,
     {"An amount is too large: every amount must stay below %1.",
      "Een bedrag is te groot: elk bedrag moet kleiner blijven dan %1.",
      "Ein Betrag ist zu gro\xdf: jeder Betrag muss kleiner als %1 bleiben.",
      "Un montant est trop \xe9lev\xe9 : chaque montant doit rester inf\xe9rieur \xe0 %1."}},
};

// The whole name is compared exactly and case-sensitively, so "nederlands" or a name with trailing
// spaces gives index 0. The French name is split for the same hex-escape reason as the table, and
// holds a single byte for its accented letter, so a name holding that letter in another encoding
// also falls back to index 0.
std::size_t languageIndex(const std::string& language) {
  if (language == "Nederlands") return 1;
  if (language == "Deutsch") return 2;
  if (language ==
      "Fran\xe7"
      "ais")
    return 3;
  return 0;
}

}  // namespace

// The first row whose key matches wins; a ProgramText absent from kRows gives an empty string
// rather than an error. The text is returned in the table's single-byte encoding, as the language
// file holds it.
std::string programText(ProgramText text, const std::string& language) {
  for (const Row& row : kRows)
    if (row.text == text) return row.languages[languageIndex(language)];
  return {};
}

// Reads the session's language name at every call, so a change of language shows on the next
// lookup with no cache to clear.
std::string programText(ProgramText text) { return programText(text, session().languageName); }

}  // namespace tallymoor
