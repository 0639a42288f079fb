#include "journal/forms/payment_page.h"

#include "journal/forms/journal_form.h"
#include "startup/language_text_numbers.h"

namespace tallymoor {

PaymentPage::PaymentPage(JournalState& state, JournalForm& form, QWidget* parent)
    : JournalPage(kPaymentPage, state, parent), form_(form) {
  setObjectName("TabSheet6");
}

int PaymentPage::tabTextOffset() const { return kTextPaymentTab; }

}  // namespace tallymoor
