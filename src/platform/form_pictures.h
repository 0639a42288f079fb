#pragma once
// Pictures of forms, so that a person can look at every form at once.

#include <QString>

class QWidget;

namespace tallymoor {

class Form;

// Carries out the layout work that is still pending for `window` and its children (it is
// otherwise done from the event loop), so its controls stand where a person sees them.
void settleLayout(QWidget& window);

// Shows the form as it opens (off screen when it is hidden), lays it out, renders it and
// writes a PNG; false when the file could not be written.
bool saveFormPicture(Form& form, const QString& fileName);

}  // namespace tallymoor
