#pragma once
// Page 2 of the journalizing form: a sales or purchase invoice. "Add + JV" stores it and
// proposes its voucher on page 0, or opens the voucher it has.

#include "journal/forms/journal_page.h"

namespace tallymoor {

class JournalForm;

class InvoicePage : public JournalPage {
  Q_OBJECT
 public:
  InvoicePage(JournalState& state, JournalForm& form, QWidget* parent = nullptr);

  QString helpMarker() const override { return "<INV00>"; }
  int tabTextOffset() const override;

 private:
  JournalForm& form_;
};

}  // namespace tallymoor
