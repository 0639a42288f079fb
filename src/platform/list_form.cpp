/*
 * Implements the non-template helpers of the list form base: image buttons, the help menu, the
 * mapping from grid row to editor place, the notices for moves that went nowhere, and key routing.
 */
#include "platform/list_form.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

namespace tallymoor {

QPushButton* ListForm::makeImage(QWidget* parent, const char* name, QStyle::StandardPixmap icon,
                                 const QString& tip) {
  auto* image = new QPushButton(parent);
  image->setObjectName(name);
  image->setIcon(style()->standardIcon(icon));
  image->setToolTip(tip);
  image->setAutoDefault(true);
  // Like a picture it leaves the focus where it is when clicked.
  image->setFocusPolicy(Qt::TabFocus);
  return image;
}

QMenu* ListForm::addHelpMenu(const HelpItem& programHelp, const HelpItem& formHelp) {
  QMenu* help1 = menuBar()->addMenu("Help");
  help1->setObjectName("Help1");
  help1->addAction(programHelp.text, this, [this] { showHelp({}); })
      ->setObjectName(programHelp.name);
  help1->addAction(formHelp.text, this, [this] { showHelp(helpMarker()); })
      ->setObjectName(formHelp.name);
  addStandardHelpItems(help1);
  return help1;
}

std::size_t ListForm::gridPlace(const QTableWidget& grid, std::size_t size) const {
  const int row = grid.currentRow();
  // With a size of 5: row 2 gives 2, row 7 gives 5, and no current row (-1) gives 5, the place
  // after the last row.
  return row < 0 ? size : std::min(static_cast<std::size_t>(row), size);
}

void ListForm::showMoveOutcome(ListEditOutcome outcome, const QString& topReached,
                               const QString& bottomReached) {
  if (outcome.result == ListEditResult::TopReached) showNotice(topReached);
  if (outcome.result == ListEditResult::BottomReached) showNotice(bottomReached);
}

bool ListForm::previewListKey(const ListEditorKeys& keys, QKeyEvent* event) {
  // The list keys are tried first; only a key they leave unhandled reaches Form's Esc and F1.
  return handleListEditorKey(keys, *event, keyTarget()) || Form::previewKey(event);
}

}  // namespace tallymoor
