#include "journal/forms/invoice_list_page.h"

#include "journal/forms/journal_form.h"
#include "startup/language_text_numbers.h"

namespace tallymoor {

InvoiceListPage::InvoiceListPage(JournalState& state, JournalForm& form, QWidget* parent)
    : JournalPage(kInvoiceListPage, state, parent), form_(form) {
  setObjectName("TabSheet4");
}

int InvoiceListPage::tabTextOffset() const { return kTextInvoiceListTab; }

}  // namespace tallymoor
