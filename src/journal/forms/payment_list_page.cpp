#include "journal/forms/payment_list_page.h"

#include "journal/forms/journal_form.h"
#include "startup/language_text_numbers.h"

namespace tallymoor {

PaymentListPage::PaymentListPage(JournalState& state, JournalForm& form, QWidget* parent)
    : JournalPage(kPaymentListPage, state, parent), form_(form) {
  setObjectName("TabSheet7");
}

int PaymentListPage::tabTextOffset() const { return kTextPaymentListTab; }

}  // namespace tallymoor
