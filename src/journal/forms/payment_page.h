#pragma once
// Page 5 of the journalizing form: a receipt or payment of a cash or bank book, with the open
// invoices of its partner to settle. "Add + JV" stores it and proposes its voucher on page 0,
// or opens the voucher it has.

#include "journal/forms/journal_page.h"

namespace tallymoor {

class JournalForm;

class PaymentPage : public JournalPage {
  Q_OBJECT
 public:
  PaymentPage(JournalState& state, JournalForm& form, QWidget* parent = nullptr);

  QString helpMarker() const override { return "<PAY00>"; }
  int tabTextOffset() const override;

 private:
  JournalForm& form_;
};

}  // namespace tallymoor
