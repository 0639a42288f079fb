#pragma once
// Keys as the keyboard sends them to a control: a press and a release, with the text a
// printable key types.

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tallymoor::testing {

inline void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(target, &release);
}

// Types `text` into `target` one key at a time.
inline void typeText(QWidget* target, const QString& text) {
  for (QChar c : text) sendKey(target, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

}  // namespace tallymoor::testing
