#include "journal/forms/invoice_page.h"

#include "journal/forms/journal_form.h"
#include "startup/language_text_numbers.h"

namespace tallymoor {

InvoicePage::InvoicePage(JournalState& state, JournalForm& form, QWidget* parent)
    : JournalPage(kInvoicePage, state, parent), form_(form) {
  setObjectName("TabSheet3");
}

int InvoicePage::tabTextOffset() const { return kTextInvoiceTab; }

}  // namespace tallymoor
