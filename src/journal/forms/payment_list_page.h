#pragma once
// Page 6 of the journalizing form: the payment list, searched by its filters in pages of 100,
// newest first; Select row loads a payment into page 5.

#include "journal/forms/journal_page.h"

namespace tallymoor {

class JournalForm;

class PaymentListPage : public JournalPage {
  Q_OBJECT
 public:
  PaymentListPage(JournalState& state, JournalForm& form, QWidget* parent = nullptr);

  QString helpMarker() const override { return "<PAY01>"; }
  int tabTextOffset() const override;

 private:
  JournalForm& form_;
};

}  // namespace tallymoor
