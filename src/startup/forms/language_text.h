#pragma once
// A text of the current language, ready for a control.

#include <QString>
#include <QWidget>
#include <cstddef>
#include <initializer_list>

#include "platform/record_text.h"
#include "startup/session.h"

namespace tallymoor {

// The text at `offset` of the current language record.
inline QString languageText(int offset) {
  return fromRecordText(session().text(static_cast<std::size_t>(offset)));
}

// The text of the current language at `offset`, or the English one while no language is
// loaded (a program without its language file still says something).
inline QString languageTextOr(int offset, const char* english) {
  const QString text = languageText(offset);
  return text.isEmpty() ? QString(english) : text;
}

// The tip of a control that shows no caption (an arrow or a tool button): a text of the
// current language, with the keys that do the same after it when there are any.
struct LanguageTip {
  const char* control;
  int offset;
  const char* keys = "";
};

inline void applyLanguageTips(QWidget& form, std::initializer_list<LanguageTip> tips) {
  for (const LanguageTip& tip : tips) {
    auto* control = form.findChild<QWidget*>(tip.control);
    if (!control) continue;
    QString text = languageText(tip.offset);
    if (*tip.keys) text += QString(" (") + tip.keys + ")";
    control->setToolTip(text);
  }
}

}  // namespace tallymoor
