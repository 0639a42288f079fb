#pragma once
// Stored dates (YYYYMMDD texts) in date pickers, and the range a picker offers when nothing
// narrows it: the dates the record store takes as valid.

#include <QDate>
#include <string>

namespace tallymoor {

inline const QDate kFirstPickerDate(1990, 1, 1);
inline const QDate kLastPickerDate(2200, 12, 31);

// The date a stored text names; an invalid QDate for any other text.
inline QDate dateOfText(const std::string& text) {
  return QDate::fromString(QString::fromStdString(text), "yyyyMMdd");
}

// The stored text of a date.
inline std::string textOfDate(const QDate& date) { return date.toString("yyyyMMdd").toStdString(); }

}  // namespace tallymoor
