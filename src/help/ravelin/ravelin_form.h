#pragma once
// TForm1: the main form of the stand-alone help program. It has nothing to show of its own:
// it drives the viewer, showing it at the start of the English help, and closes when the
// viewer closes.

#include "help/forms/help_form.h"
#include "platform/form.h"

namespace tallymoor {

class RavelinForm : public Form {
  Q_OBJECT
 public:
  explicit RavelinForm(HelpForm& viewer, QWidget* parent = nullptr);

  // The form's activation, run once at program start instead of showing the form: an empty
  // window beside the viewer would only be in the way. Shows the viewer; when the viewer
  // closes, this form closes (which ends the program).
  void start();

 private:
  HelpForm& viewer_;
  bool viewerShown_ = false;
};

}  // namespace tallymoor
