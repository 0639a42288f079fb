#pragma once
// Tboeking, the journalizing form: a shell of pages switched by the program (the tab strip
// shows where the form is and takes no clicks). The shell owns the state the pages share
// (the settings copy, the first open date, the chart of accounts, the journal, the mode)
// and the menus; each page is a class of its own. Page 0, the journal voucher, is the
// page every other page ends on: its save posts what they propose.

#include <QStackedWidget>
#include <QTabBar>
#include <array>
#include <memory>

#include "journal/forms/journal_page.h"
#include "journal/forms/journal_state.h"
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

 protected:
  void activate() override { FormActivate(); }
  bool previewKey(QKeyEvent* event) override;

 private:
  JournalState state_;
  // Until the invoice and payment files are kept in step, a linked voucher cannot be
  // changed or deleted.
  std::unique_ptr<JournalLinks> links_;
  QTabBar* tabs_;
  QStackedWidget* stack_;
  std::array<JournalPage*, JournalPage::kPageCount> pages_{};
  VoucherPage* voucherPage_;
};

}  // namespace tallymoor
