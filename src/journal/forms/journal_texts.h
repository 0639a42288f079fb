#pragma once
// Texts of the journalizing form's pages that come from the language file.

#include <QString>

#include "startup/forms/language_text.h"

namespace tallymoor {

// The text of the current language at `offset`, or the English one while no language is
// loaded (a program without its language file still says something).
inline QString languageTextOr(int offset, const char* english) {
  const QString text = languageText(offset);
  return text.isEmpty() ? QString(english) : text;
}

}  // namespace tallymoor
