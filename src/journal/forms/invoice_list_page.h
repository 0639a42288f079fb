#pragma once
// Page 3 of the journalizing form: the invoice list, searched by its filters in pages of 100,
// newest first; Select row loads an invoice into page 2.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "documents/document_lists.h"
#include "journal/forms/journal_page.h"
#include "records/invoice_record.h"

namespace tallymoor {

class JournalForm;

class InvoiceListPage : public JournalPage {
  Q_OBJECT
 public:
  InvoiceListPage(JournalState& state, JournalForm& form, QWidget* parent = nullptr);

  QString helpMarker() const override { return "<INV01>"; }
  int tabTextOffset() const override;
  void applyLanguage() override;
  void activate() override;
  void clearPage() override;
  void partnerChosen(PartnerKind kind, const PartnerRecord& partner) override;
  // The invoice a voucher was proposed from: listed, and loaded when it is the only one.
  bool openSourceOf(const LoadedVoucher& voucher) override;

  // Select invoice: the filters owing and without voucher, nothing else.
  void presetOpenInvoiceFilters();

 public slots:
  // Search (Image5): the first page of the invoices the filters let through.
  void SearchInvoice1();
  // Select row (Button13, double click): loads the row into the invoice page.
  void Selectrow3();
  // Cancel list (Button14): the list emptied, its filters reset, back to the voucher page.
  void Cancel6();
  // The "100" buttons: the previous and the next 100 listed invoices.
  void BitBtn5Click();
  void BitBtn6Click();

 private:
  void resetFilters();
  InvoiceListFilter filterShown() const;
  // Lists the invoices after the first `skip` that `filter` lets through.
  void search(const InvoiceListFilter& filter, std::size_t skip);

  JournalForm& form_;
  QCheckBox* owing_;           // CheckBox3
  QCheckBox* withoutVoucher_;  // CheckBox4
  QCheckBox* all_;             // CheckBox5
  QCheckBox* byEntryNumber_;   // CheckBox10
  QLineEdit* entryNumber_;     // Edit97
  QCheckBox* byPartner_;       // CheckBox6
  QComboBox* kind_;            // ComboBox7
  QLineEdit* partner_;         // the chosen partner of the filter, shown
  QTableWidget* grid_;         // StringGrid2
  QPushButton* select_;        // Button13
  QPushButton* back100_;       // BitBtn5
  QPushButton* forward100_;    // BitBtn6

  std::optional<std::int32_t> partnerNumber_;
  // The search shown: its filter, where its page starts and its rows.
  InvoiceListFilter filter_;
  std::size_t skip_ = 0;
  std::vector<InvoiceRecord> rows_;
};

}  // namespace tallymoor
