#pragma once
// Page 5 of the journalizing form: a receipt or payment of a cash or bank book, with the open
// invoices of its partner to settle. "Add + JV" stores it and proposes its voucher on page 0,
// or opens the voucher it has.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "documents/payment_proposal.h"
#include "journal/forms/journal_page.h"
#include "journal/journal_links.h"
#include "records/invoice_record.h"
#include "records/payment_record.h"

namespace tallymoor {

class JournalForm;

class PaymentPage : public JournalPage {
  Q_OBJECT
 public:
  PaymentPage(JournalState& state, JournalForm& form, QWidget* parent = nullptr);

  QString helpMarker() const override { return "<PAY00>"; }
  int tabTextOffset() const override;
  void applyLanguage() override;
  void activate() override;
  // New payment: the page empty, the kind kept.
  void clearPage() override;
  void partnerChosen(PartnerKind kind, const PartnerRecord& partner) override;

  // Select row of the payment list: `payment` as stored. Its value date, kind and partner
  // are fixed from now on; a payment with a voucher shows the voucher's settlements and
  // is changed through its voucher only.
  void loadPayment(const PaymentRecord& payment);

  // "CUS", "VEN", "REC" or "PAY": the kind by its place in the kind list.
  std::string paymentKind() const;
  // The account number of the cash or bank book chosen; empty when there is none.
  std::string bankBook() const;

 public slots:
  // New payment (SpeedButton7, NewPayment2).
  void NewPayment2();
  // Select payment (SpeedButton8, SelectPartner3): New, the list of payments without voucher.
  void SelectPartner3();
  // Search partner (SpeedButton11, Searchpartner1, Enter in Edit8).
  void Searchpartner1();
  // New partner (SpeedButton10, aanroeppartner2): the partner form with the statement's
  // name and bank account; afterwards the partner with that bank account is chosen.
  void aanroeppartner2();
  // Add + JV (Button15, AddpaymentproposeJV1).
  void AddpaymentproposeJV1();
  // Annuleren (Button16, Cancel4): New payment and back to the voucher page.
  void Cancel4();
  // Delete (Button21, Delete3): deletes the selected payment without voucher.
  void Delete3();
  // Fetches every open invoice of the partner shown into the list, none ticked.
  void ophalenfacturen();

 protected:
  // Leaving the amount recomputes the difference.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Empties the page; the payment kind stays.
  void clearFields();
  // The kind list and the bank book choice in the current language.
  void fillKindList();
  void fillBankBooks();
  // Partner fields, the invoice list and the difference only for customers and vendors.
  void showKindFields();
  // The kind list changed by the user: a partner of the other kind no longer applies.
  void kindChanged();
  // Add + JV may run: an amount, and a partner for customers and vendors.
  void updateActions();
  // The payment amount less the owing amounts ticked, in Edit69.
  void updateDifference();
  // The payment as the page shows it; a ConversionError for an amount that is no number.
  PaymentRecord pagePayment() const;
  // The ticked open invoices, each settled for what it owes.
  std::vector<Settlement> tickedSettlements() const;
  // The proposed voucher onto page 0, linked as a payment voucher.
  void showProposal(const VoucherDraft& draft);
  // The voucher of the selected payment on page 0; false when the journal has none.
  bool openPaymentVoucher();
  // The settlement lines of the voucher page's voucher as ticked items.
  void listSettlements();
  // Value date, kind and partner fixed (a stored payment), and every field when it has its
  // voucher.
  void lockStoredPayment();
  void setProposeCaption();
  void showError(const QString& text);
  void setValueDateMinimum(const QDate& earliest);
  // The partner kind of a customer or vendor payment.
  PartnerKind partnerKind() const;

  JournalForm& form_;
  QComboBox* bankBooks_;       // ComboBox4, in the form's top strip
  QComboBox* kind_;            // ComboBox6
  QDateEdit* valueDate_;       // DateTimePicker7
  QLabel* searchKeyLabel_;     // Label41
  QLineEdit* searchKey_;       // Edit8
  QLineEdit* partnerNumber_;   // Edit9
  QLineEdit* partnerName_;     // Edit10
  QLineEdit* partnerAddress_;  // Edit29
  QLineEdit* partnerAccount_;  // Edit40: the partner's own bank account
  QLineEdit* bankAccount_;     // Edit37: the counterparty's bank account of the statement
  QLineEdit* number_;          // Edit80
  QLineEdit* entryNumber_;     // Edit96
  QLineEdit* amount_;          // Edit30
  QLineEdit* memo_;            // Edit47
  QLineEdit* counterparty_;    // Edit113
  std::array<QLineEdit*, 6> narratives_{};  // Edit38, Edit48, Edit59, Edit60, Edit67, Edit68
  QCheckBox* voucherCreated_;               // CheckBox2
  QLabel* openInvoicesLabel_;
  QListWidget* invoices_;  // CheckListBox1
  QLabel* differenceLabel_;
  QLineEdit* difference_;             // Edit69
  QPushButton* propose_;              // Button15
  QPushButton* cancel_;               // Button16
  QPushButton* delete_;               // Button21
  QToolButton* newPartnerButton_;     // SpeedButton10
  QToolButton* searchPartnerButton_;  // SpeedButton11
  QToolButton* newPaymentButton_;     // SpeedButton7
  QToolButton* selectPaymentButton_;  // SpeedButton8
  QAction* newPayment_;
  QAction* selectPayment_;
  QAction* searchPartner_;
  QAction* newPartner_;
  QAction* proposeAction_;
  QAction* cancelAction_;
  QAction* deleteAction_;

  // The stored payment shown (from the list or after Add + JV); none for a new one.
  std::optional<PaymentKey> loadedKey_;
  bool hasVoucher_ = false;
  // The open invoices listed, item by item, while the list offers them for ticking.
  std::vector<InvoiceRecord> listed_;
};

}  // namespace tallymoor
