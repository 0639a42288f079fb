#pragma once
// Page 1 of the journalizing form: stores the voucher grid as a named template and deletes
// templates; the template choice above the pages applies one to a new voucher.

#include "journal/forms/journal_page.h"

namespace tallymoor {

class JournalForm;

class TemplatePage : public JournalPage {
  Q_OBJECT
 public:
  TemplatePage(JournalState& state, JournalForm& form, QWidget* parent = nullptr);

  QString helpMarker() const override { return "<JVT00>"; }
  int tabTextOffset() const override;

 private:
  JournalForm& form_;
};

}  // namespace tallymoor
