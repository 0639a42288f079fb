#include "help/ravelin/ravelin_form.h"

namespace tallymoor {

RavelinForm::RavelinForm(HelpForm& viewer, QWidget* parent)
    : Form("TForm1", parent), viewer_(viewer) {
  setWindowTitle("Form1");
  resize(200, 100);
  connect(&viewer_, &Form::closed, this, [this] {
    if (viewerShown_) close();
  });
}

void RavelinForm::start() {
  if (viewerShown_) return;
  viewerShown_ = true;
  // No language file here: the block is the program's own, and the empty language name
  // opens the English help.
  viewer_.setHelpBlock(HelpBlock{"File", "Exit", "Cancel", "", "Help"});
  viewer_.setPendingMarker({});
  viewer_.setWindowModality(Qt::ApplicationModal);
  viewer_.show();
}

}  // namespace tallymoor
