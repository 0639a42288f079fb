/*
 * Ties a line edit to a filter, so that each change is run through the filter and written back
 * only if the filter altered it.
 */
#include "platform/typing_filter.h"

#include <QSignalBlocker>
#include <algorithm>

#include "platform/record_text.h"
#include "record-store/conversions.h"

namespace tallymoor {

void filterTyping(QLineEdit* field, TextFilter filter) {
  QObject::connect(field, &QLineEdit::textChanged, field, [field, filter](const QString& text) {
    std::string kept = toRecordText(text);
    filter(kept);
    const QString result = fromRecordText(kept);
    if (result == text) return;
    // The cursor moves back by the number of removed characters. For example, "12x" with the
    // cursor at 3 filters to "12", leaving the cursor at 2.
    const int cursor = field->cursorPosition() - static_cast<int>(text.size() - result.size());
    // Blocking signals stops setText from running this handler again.
    const QSignalBlocker quiet(field);
    field->setText(result);
    field->setCursorPosition(std::clamp(cursor, 0, static_cast<int>(result.size())));
  });
}

void decimalTextFilter(std::string& text) { DecimalFieldFilter(text, false); }

}  // namespace tallymoor
