/*
 * The first item equal to the typed text, ignoring case, wins; with no match nothing stays
 * selected and the text empties.
 */
#include "platform/choice_box.h"

#include <QComboBox>

namespace tallymoor {

void keepOnlyItemText(QComboBox& box) {
  const QString typed = box.currentText();
  for (int i = 0; i < box.count(); ++i)
    if (box.itemText(i).compare(typed, Qt::CaseInsensitive) == 0) {
      box.setCurrentIndex(i);
      box.setEditText(box.itemText(i));
      return;
    }
  box.setCurrentIndex(-1);
  box.setEditText({});
}

}  // namespace tallymoor
