#pragma once
// An editable combo box whose text must be one of its items: on leaving it, a typed text that
// equals an item but for case takes the item's spelling, any other text is cleared.

class QComboBox;

namespace tallymoor {

// The box takes the spelling of the item that equals its text ignoring case, or is cleared.
void keepOnlyItemText(QComboBox& box);

}  // namespace tallymoor
