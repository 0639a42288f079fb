/*
 * Lists the result of a partner search for the page that asked, and reports the chosen partner
 * through the form so every page hears of it. selectPartner runs the search on the partner form: a
 * single hit is chosen at once, several are listed here, none leaves a notice. The asking page and
 * its callback wait in asker_ and chosen_ until Select, which goes back to the asker and then runs
 * the callback, or Cancel, which drops it. The arrow buttons page the list through the partner
 * form; openPartnerForm shows that form modally and hands back the number of the partner it ends
 * with, or 0.
 */
#include "journal/forms/partner_list_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "journal/forms/journal_form.h"
#include "partners/forms/partner_list_columns.h"
#include "partners/forms/partners_form.h"
#include "platform/column_headings.h"
#include "platform/form.h"
#include "platform/record_text.h"
#include "startup/forms/language_text.h"
#include "startup/language_text_numbers.h"

namespace tallymoor {

PartnerListPage::PartnerListPage(JournalState& state, JournalForm& form, QWidget* parent)
    : JournalPage(kPartnerListPage, state, parent), form_(form) {
  setObjectName("TabSheet5");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Form::addLabel(this, "Label26", "Partner"));
  grid_ = makeColumnGrid(this, "StringGrid4", partnerListColumns());
  grid_->setHorizontalHeaderLabels(partnerListHeadings());
  layout->addWidget(grid_, 1);
  auto* buttons = new QHBoxLayout;
  auto button = [this, buttons](const char* name, const QString& text,
                                void (PartnerListPage::*slot)()) {
    auto* made = new QPushButton(text, this);
    made->setObjectName(name);
    connect(made, &QPushButton::clicked, this, slot);
    buttons->addWidget(made);
    return made;
  };
  back100_ = button("BitBtn7", "100", &PartnerListPage::BitBtn7Click);
  back100_->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
  forward100_ = button("BitBtn8", "100", &PartnerListPage::BitBtn8Click);
  forward100_->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
  buttons->addStretch(1);
  select_ = button("Button11", "Select", &PartnerListPage::Selectrow2);
  button("Button12", "Cancel", &PartnerListPage::cancelpartner);
  layout->addLayout(buttons);
  connect(grid_, &QTableWidget::cellDoubleClicked, this, &PartnerListPage::Selectrow2);
  // Called last, because it needs select_ and the arrow buttons made above.
  clearPage();
}

int PartnerListPage::tabTextOffset() const { return kTextPartnerTab; }

void PartnerListPage::applyLanguage() {
  grid_->setHorizontalHeaderLabels(partnerListHeadings());
  widenColumnsToHeadings(*grid_);
}

void PartnerListPage::clearPage() {
  // The heading row and one empty row, as an empty result list shows.
  grid_->setRowCount(0);
  // Dropping every row first discards the old cells, so the one row left is empty.
  grid_->setRowCount(1);
  select_->setEnabled(false);
  back100_->hide();
  forward100_->hide();
  // A pending callback is dropped so a cleared page can never run it later.
  chosen_ = {};
}

QString PartnerListPage::addressAndTown(const PartnerRecord& partner) {
  return fromRecordText(partner.address) + ", " + fromRecordText(partner.town);
}

void PartnerListPage::selectPartner(PartnerKind kind, const QString& key, PartnerKeyUse use,
                                    Number asker, std::function<void()> chosen) {
  // Without a partner form nothing is searched and the earlier asker stays.
  if (!partners_) return;
  form_.clearStatus();
  kind_ = kind;
  asker_ = asker;
  partners_->searchPartner(kind, key, use);
  if (partners_->loadedPartner()) {
    // A single hit is chosen at once: any callback left from an earlier list is dropped, and the
    // asking page stays shown.
    chosen_ = {};
    choose(kind, *partners_->loadedPartner());
    if (chosen) chosen();
    return;
  }
  if (partners_->listedPartners().empty()) {
    // Nothing found, or the file could not be read: the partner form says why.
    const QString reason = partners_->statusText();
    if (!reason.isEmpty()) form_.setStatus(reason, StatusKind::Notice);
    return;
  }
  // The callback is kept only on the list path; Selectrow2 runs it.
  chosen_ = std::move(chosen);
  showListed();
  form_.showPage(kPartnerListPage);
  grid_->setFocus();
}

void PartnerListPage::showListed() {
  showColumnRows(*grid_, partners_->listedPartners(), partnerListColumns());
  select_->setEnabled(grid_->rowCount() > 0);
  if (grid_->rowCount() > 0) grid_->setCurrentCell(0, 1);
  back100_->setVisible(partners_->hasPreviousPage());
  forward100_->setVisible(partners_->hasNextPage());
}

void PartnerListPage::Selectrow2() {
  if (!partners_) return;
  const int row = grid_->currentRow();
  // The row is checked against the listed partners, not the grid, because the grid keeps one empty
  // row when nothing is listed.
  if (row < 0 || row >= static_cast<int>(partners_->listedPartners().size())) return;
  form_.clearStatus();
  partners_->selectListedPartner(row);
  if (!partners_->loadedPartner()) {
    // Gone since it was listed: the partner form says so; the list stays.
    const QString reason = partners_->statusText();
    if (!reason.isEmpty()) form_.setStatus(reason, StatusKind::Error);
    return;
  }
  // Taking the callback out before it runs means it runs once, and a new selection it starts can
  // store its own.
  const std::function<void()> chosen = std::exchange(chosen_, {});
  choose(kind_, *partners_->loadedPartner());
  // The asker is shown before the callback runs, so the callback works on the visible page.
  form_.showPage(asker_);
  if (chosen) chosen();
}

void PartnerListPage::cancelpartner() {
  chosen_ = {};
  form_.showPage(asker_);
}

void PartnerListPage::BitBtn7Click() {
  if (!partners_) return;
  partners_->BitBtn1Click();
  // The grid is rebuilt from the page the partner form moved to, with the arrows shown or hidden
  // again.
  showListed();
}

void PartnerListPage::BitBtn8Click() {
  if (!partners_) return;
  partners_->BitBtn2Click();
  showListed();
}

void PartnerListPage::choose(PartnerKind kind, const PartnerRecord& partner) {
  form_.announcePartner(kind, partner);
}

void PartnerListPage::openPartnerForm(PartnerKind kind, const QString& presetName,
                                      const QString& presetBankAccount,
                                      std::function<void(std::int32_t number)> closed) {
  if (!partners_) return;
  // The kind stays fixed while the modal form is open and is released in the close callback.
  partners_->fixPartnerKind(kind);
  if (!presetName.isEmpty() || !presetBankAccount.isEmpty())
    partners_->presetNewPartner(presetName, presetBankAccount, {});
  // The journal form comes back with what was typed on the asking page.
  form_.showModalHidingCaller(
      partners_,
      [this, closed = std::move(closed)] {
        // 0 when the partner form closed without a loaded partner.
        const std::int32_t number =
            partners_->loadedPartner() ? partners_->loadedPartner()->ourNumber : 0;
        partners_->releasePartnerKind();
        if (closed) closed(number);
      },
      CallerReturn::AsLeft);
}

}  // namespace tallymoor
