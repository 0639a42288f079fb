#pragma once
// Page 4 of the journalizing form: the partner selection of the invoice and payment pages.
// The search itself is the partner form's; when it finds several partners they are listed
// here, and Select row chooses one and goes back to the page that asked.

#include <QPushButton>
#include <QTableWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "journal/forms/journal_page.h"
#include "partners/partner_search.h"

namespace tallymoor {

class JournalForm;
class PartnersForm;

class PartnerListPage : public JournalPage {
  Q_OBJECT
 public:
  PartnerListPage(JournalState& state, JournalForm& form, QWidget* parent = nullptr);

  QString helpMarker() const override { return "<PAR00>"; }
  int tabTextOffset() const override;
  void applyLanguage() override;
  void clearPage() override;

  // The partner form that searches and loads partners; set once by the program.
  void setPartnerForm(PartnersForm* partners) { partners_ = partners; }

  // Partner selection: searches `kind`'s file for `key` (in all four search fields of the
  // partner form). One partner found: it becomes the current partner, every page hears of
  // it and `chosen` runs. None: the partner form's reason shows in green. Several: they are
  // listed on this page and shown; Select row chooses the row as above and goes back to
  // `asker`; Cancel goes back without a choice.
  void selectPartner(PartnerKind kind, const QString& key, PartnerKeyUse use, Number asker,
                     std::function<void()> chosen = {});
  // New partner: opens the partner form with its kind fixed to `kind` and, when given, the
  // new partner's name and bank account preset. When the form closes, `closed` runs with the
  // number of the partner it shows (0 when it shows none).
  void openPartnerForm(PartnerKind kind, const QString& presetName,
                       const QString& presetBankAccount,
                       std::function<void(std::int32_t number)> closed);

  // "<address>, <town>": how the pages show where a partner lives.
  static QString addressAndTown(const PartnerRecord& partner);

 public slots:
  // Select row (Button11, double click, Selectrow2): chooses the partner of the current row.
  void Selectrow2();
  // Cancel (Button12, cancelpartner): back to the page that asked, nothing chosen.
  void cancelpartner();
  // The "100" buttons: the previous and next 100 partners of the search.
  void BitBtn7Click();
  void BitBtn8Click();

 private:
  void choose(PartnerKind kind, const PartnerRecord& partner);
  void showListed();

  JournalForm& form_;
  PartnersForm* partners_ = nullptr;
  QTableWidget* grid_;
  QPushButton* select_;
  QPushButton* back100_;
  QPushButton* forward100_;
  PartnerKind kind_ = PartnerKind::Customer;
  Number asker_ = kVoucherPage;
  std::function<void()> chosen_;
};

}  // namespace tallymoor
