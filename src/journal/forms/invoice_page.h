#pragma once
// Page 2 of the journalizing form: a sales or purchase invoice. "Add + JV" stores it and
// proposes its voucher on page 0, or opens the voucher it has.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <optional>
#include <string>

#include "journal/forms/journal_page.h"
#include "journal/journal_links.h"
#include "record-store/conversions.h"
#include "records/invoice_record.h"

namespace tallymoor {

class JournalForm;

class InvoicePage : public JournalPage {
  Q_OBJECT
 public:
  InvoicePage(JournalState& state, JournalForm& form, QWidget* parent = nullptr);

  QString helpMarker() const override { return "<INV00>"; }
  int tabTextOffset() const override;
  void applyLanguage() override;
  void activate() override;
  void clearPage() override;
  void partnerChosen(PartnerKind kind, const PartnerRecord& partner) override;

  // The invoice kind of the page: the customer or vendor kind chosen in ComboBox3.
  PartnerKind kind() const;
  // The kind's text ("Customer" or "Vendor") in the current language.
  static QString kindText(PartnerKind kind);
  // "CUS" or "VEN" for `kind`.
  static std::string partnerTypeOf(PartnerKind kind);

  // Select row of the invoice list: `invoice` is shown with its key fixed, its partner
  // chosen by number and its book period found; its amounts are fixed when it has its
  // voucher; Delete shows when it has none and nothing is paid.
  void loadInvoice(const InvoiceRecord& invoice);

 public slots:
  // New invoice (SpeedButton5): New, then the invoice page.
  void NewInvoice2();
  // Select invoice (SpeedButton6): New, the list filtered on owing and without voucher.
  void SelectInvoice2();
  // Search partner (SpeedButton4, Enter in Edit4).
  void zoekpartner();
  // New partner (SpeedButton1): the partner form, then the partner it shows.
  void aanroeppartner();
  // "==>": the invoice number becomes the entry number when that is empty.
  void SpeedButton3Click();
  // Add + JV (Button9).
  void AddInvoiceandProposeJournalVoucher1();
  // Delete (Button19).
  void Delete2();
  // Cancel (Button10): the page cleared and unlocked, back to the voucher page.
  void Cancel5();

 private:
  void makeActions();
  void layOut();
  // The book period items: the empty item, then the offered periods.
  void fillBookPeriods();
  // The book period rule: the booking date follows the invoice date and the period chosen.
  void ComboBox5Change();
  void invoiceDateChanged();
  // Leaving the amount or prepaid edit: normalized, then paid and owing recomputed.
  void amountLeft(QLineEdit* edit);
  void recomputePaidAndOwing();
  // The fields that are locked for a proposed or loaded invoice.
  void lockKey(bool locked);
  void lockAmounts(bool locked);
  void updateButtons();
  void setKind(PartnerKind kind);
  // Number, name, and address and town of the invoice's partner.
  void showPartner(const PartnerRecord& partner);
  Date bookingDate() const;
  // The invoice as the page shows it; throws ConversionError for an amount that is none.
  InvoiceRecord shownInvoice() const;
  void showVoucherOf(const InvoiceRecord& invoice, bool locked);
  void showError(const QString& text);

  JournalForm& form_;
  QComboBox* kindChoice_;       // ComboBox3
  QLabel* kindLabel_;           // Label23
  QLineEdit* searchKey_;        // Edit4
  QToolButton* searchPartner_;  // SpeedButton4
  QToolButton* newPartner_;     // SpeedButton1
  QLineEdit* partnerNumber_;    // Edit20
  QLineEdit* partnerName_;      // Edit27
  QLineEdit* partnerAddress_;   // Edit28
  QLineEdit* invoiceNumber_;    // Edit7
  QLineEdit* entryNumber_;      // Edit87
  QToolButton* copyNumber_;     // SpeedButton3
  QDateEdit* invoiceDate_;      // DateTimePicker3
  QDateEdit* netDate_;          // DateTimePicker5
  QDateEdit* dueDate_;          // DateTimePicker6
  QComboBox* bookPeriod_;       // ComboBox5
  QDateEdit* bookingDate_;      // DateTimePicker4
  QLineEdit* amount_;           // Edit17
  QLineEdit* prepaid_;          // Edit124
  QLineEdit* paid_;             // Edit18
  QLineEdit* owing_;            // Edit57
  QLineEdit* description_;      // Edit19
  QCheckBox* voucherCreated_;   // CheckBox1
  QPushButton* addButton_;      // Button9
  QPushButton* deleteButton_;   // Button19
  QLabel* prepaidLabel_;        // Label73
  QAction* addAction_;
  QAction* deleteAction_;
  QToolButton* newInvoiceButton_;  // SpeedButton5

  // The invoice as it was loaded or stored; none for a new one.
  std::optional<InvoiceRecord> loaded_;
  bool keyLocked_ = false;
};

}  // namespace tallymoor
