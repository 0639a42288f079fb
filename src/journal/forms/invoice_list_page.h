#pragma once
// Page 3 of the journalizing form: the invoice list, searched by its filters in pages of 100,
// newest first; Select row loads an invoice into page 2.

#include "journal/forms/journal_page.h"

namespace tallymoor {

class JournalForm;

class InvoiceListPage : public JournalPage {
  Q_OBJECT
 public:
  InvoiceListPage(JournalState& state, JournalForm& form, QWidget* parent = nullptr);

  QString helpMarker() const override { return "<INV01>"; }
  int tabTextOffset() const override;

 private:
  JournalForm& form_;
};

}  // namespace tallymoor
