#pragma once
// Page 6 of the journalizing form: the payment list, searched by its filters in pages of 100,
// newest first; Select row loads a payment into page 5.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <cstddef>
#include <optional>
#include <vector>

#include "documents/document_lists.h"
#include "journal/forms/journal_page.h"
#include "records/payment_record.h"

namespace tallymoor {

class JournalForm;

class PaymentListPage : public JournalPage {
  Q_OBJECT
 public:
  PaymentListPage(JournalState& state, JournalForm& form, QWidget* parent = nullptr);

  QString helpMarker() const override { return "<PAY01>"; }
  int tabTextOffset() const override;
  void applyLanguage() override;
  void activate() override;
  // The list empty (its heading row and one empty row), Select disabled; the filters stay.
  void clearPage() override;
  // The partner filter takes the partner chosen.
  void partnerChosen(PartnerKind kind, const PartnerRecord& partner) override;
  // A payment's voucher: lists the payment it came from and loads it into page 5.
  bool openSourceOf(const LoadedVoucher& voucher) override;

  // Select payment: the filter "Without JV" alone.
  void startWithoutVoucher();

  // The kind of a payment in the current language.
  static QString kindText(const std::string& kind);

 public slots:
  // Search (SpeedButton2, Image7, Search1).
  void Search1();
  // Select row (Button17, double click, Select1).
  void Select1();
  // Cancel (Button18, Cancel3): the list and its filters cleared, back to the voucher page.
  void Cancel3();
  // The "100" buttons: the previous and the next 100 payments of the search.
  void BitBtn3Click();
  void BitBtn4Click();

 private:
  PaymentListFilter filter() const;
  // Searches from the `skip`th listed payment on and shows the page found.
  void search(std::size_t skip);

  JournalForm& form_;
  QCheckBox* withoutVoucher_;  // CheckBox7
  QCheckBox* all_;             // CheckBox8
  QCheckBox* byEntryNumber_;   // CheckBox11
  QLineEdit* entryNumber_;     // Edit98
  QCheckBox* byPartner_;       // CheckBox9
  QLineEdit* partner_;         // Edit70
  QComboBox* partnerKind_;     // ComboBox8
  QTableWidget* grid_;         // StringGrid3
  QPushButton* back100_;       // BitBtn3
  QPushButton* forward100_;    // BitBtn4
  QPushButton* select_;        // Button17
  QAction* selectAction_;

  std::vector<PaymentRecord> rows_;
  std::size_t skip_ = 0;
  // The search came from a voucher's jump: only the payment it refers to.
  std::optional<PaymentKey> referredTo_;
};

}  // namespace tallymoor
