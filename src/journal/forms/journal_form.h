#pragma once
// Tboeking, the journalizing form: a shell of pages switched by the program (the tab strip
// shows where the form is and takes no clicks). The shell owns the state the pages share
// (the settings copy, the first open date, the chart of accounts, the journal, the mode)
// and the menus; each page is a class of its own. Page 0, the journal voucher, is the
// page every other page ends on: its save posts what they propose.

#include <QBoxLayout>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <array>
#include <memory>

#include "journal/forms/invoice_list_page.h"
#include "journal/forms/invoice_page.h"
#include "journal/forms/journal_page.h"
#include "journal/forms/journal_state.h"
#include "journal/forms/partner_list_page.h"
#include "journal/forms/payment_list_page.h"
#include "journal/forms/payment_page.h"
#include "journal/forms/template_page.h"
#include "journal/forms/voucher_page.h"
#include "journal/journal_links.h"
#include "platform/form.h"

namespace tallymoor {

class JournalForm : public Form {
  Q_OBJECT
 public:
  explicit JournalForm(QWidget* parent = nullptr);
  ~JournalForm() override;

  // The marker of the page shown.
  QString helpMarker() const override;
  // The tabs of the pages and the texts the pages place themselves.
  void applyLanguage() override;

  // Shows page `number` when the form has it.
  void showPage(JournalPage::Number number);
  JournalPage::Number currentPage() const;
  // Adds a page at its number; the form owns it. The registration point of every page.
  void registerPage(JournalPage* page);

  const JournalState& state() const { return state_; }
  VoucherPage& voucherPage() { return *voucherPage_; }
  TemplatePage& templatePage() { return *templatePage_; }
  InvoicePage& invoicePage() { return *invoicePage_; }
  InvoiceListPage& invoiceListPage() { return *invoiceListPage_; }
  PartnerListPage& partnerListPage() { return *partnerListPage_; }
  PaymentPage& paymentPage() { return *paymentPage_; }
  PaymentListPage& paymentListPage() { return *paymentListPage_; }

  // The partner form that the invoice and payment pages search and add partners with.
  void setPartnerForm(PartnersForm* partners) { partnerListPage_->setPartnerForm(partners); }
  // A partner selection chose `partner`: it becomes the current partner and every page
  // hears of it.
  void announcePartner(PartnerKind kind, const PartnerRecord& partner);

  // --- where the pages put their controls and actions ---
  // The row above the pages: the template choice, the bank book, the partner kind.
  QBoxLayout* topStrip() { return topStrip_; }
  // The Actions menu, and a menu of a page's own, placed before Help.
  QMenu* actionsMenu() { return actionsMenu_; }
  QMenu* addPageMenu(const QString& title, const char* name);
  // The second tool bar: the buttons that start an invoice, a payment or a list.
  QToolBar* speedBar() { return speedBar_; }

  // Books a system voucher (the start screen's profit booking after a freeze) on page 0,
  // without the form being shown. True when it was written.
  bool bookSystemVoucher(const SystemVoucherBooking& booking);

 public slots:
  // Activation: the accounts from the handed-over set, the settings copy, a new voucher.
  void FormActivate();
  // Page 0.
  void OpslaanExecute();
  void VerwijderenExecute();
  void annulerenExecute();
  void leeslaatsterecordExecute();
  void leesvorigrecordExecute();
  void leesvolgendrecordExecute();
  void Image1Click();
  void Exit1Click() { close(); }
  void BrookfellJournalizehelp1Click() { showHelp(helpMarker()); }
  // Button23: the invoice or payment the loaded voucher came from.
  void Button23Click();

 protected:
  void activate() override { FormActivate(); }
  bool previewKey(QKeyEvent* event) override;

 private:
  JournalState state_;
  // Keeps the invoice and payment files in step with the vouchers posted and removed.
  std::unique_ptr<JournalLinks> links_;
  QTabBar* tabs_;
  QStackedWidget* stack_;
  QBoxLayout* topStrip_;
  QMenu* actionsMenu_;
  QMenu* helpMenu_;
  QToolBar* speedBar_;
  std::array<JournalPage*, JournalPage::kPageCount> pages_{};
  VoucherPage* voucherPage_;
  TemplatePage* templatePage_;
  InvoicePage* invoicePage_;
  InvoiceListPage* invoiceListPage_;
  PartnerListPage* partnerListPage_;
  PaymentPage* paymentPage_;
  PaymentListPage* paymentListPage_;
};

}  // namespace tallymoor
