#include "journal/forms/template_page.h"

#include "journal/forms/journal_form.h"
#include "startup/language_text_numbers.h"

namespace tallymoor {

TemplatePage::TemplatePage(JournalState& state, JournalForm& form, QWidget* parent)
    : JournalPage(kTemplatePage, state, parent), form_(form) {
  setObjectName("TabSheet2");
}

int TemplatePage::tabTextOffset() const { return kTextTemplateTab; }

}  // namespace tallymoor
