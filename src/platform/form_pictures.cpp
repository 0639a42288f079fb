#include "platform/form_pictures.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPixmap>

#include "platform/form.h"

namespace tallymoor {

void settleLayout(QWidget& window) {
  // A changed caption asks for a new layout through a posted event, and one layout can ask
  // for the next (a tool bar after its buttons), so a few rounds settle it.
  window.ensurePolished();
  for (int round = 0; round < 4; ++round)
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

bool saveFormPicture(Form& form, const QString& fileName) {
  const bool hidden = !form.isVisible();
  if (hidden) {
    // A hidden form is shown off screen at the size it opens with.
    form.setAttribute(Qt::WA_DontShowOnScreen, true);
    form.show();
  }
  settleLayout(form);
  QPixmap picture = form.grab();
  if (hidden) {
    form.hide();
    form.setAttribute(Qt::WA_DontShowOnScreen, false);
  }
  return picture.save(fileName, "PNG");
}

}  // namespace tallymoor
