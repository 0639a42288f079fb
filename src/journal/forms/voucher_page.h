#pragma once
// Page 0 of the journalizing form: one journal voucher of up to 8 lines. A new voucher is
// typed and added; a voucher read from the journal (last, previous, next, or selected by
// date and entry number) is shown with its key fixed and saved as a change or deleted. The
// save checks the voucher again however it was started; system vouchers, vouchers in a
// closed period and runs of more than 8 lines under one key are shown read-only.

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <optional>
#include <string>

#include "journal/forms/journal_page.h"
#include "journal/forms/voucher_grid.h"
#include "journal/journal_links.h"
#include "journal/journal_reads.h"
#include "journal/voucher_navigation.h"
#include "journal/voucher_posting.h"
#include "platform/form.h"

namespace tallymoor {

// A system voucher the program books (the result of a period or a year): two rows, the
// first debited and the second credited, each written even when its amount is 0.
struct SystemVoucherBooking {
  Date bookingDate;
  std::string description;  // of the voucher
  struct Row {
    std::string description;
    std::string accountNumber;
    std::string accountCaption;
  };
  Row debitRow;
  Row creditRow;
  double amount = 0;
};

class VoucherPage : public JournalPage {
  Q_OBJECT
 public:
  VoucherPage(JournalState& state, Form& form, JournalLinks& links, QWidget* parent = nullptr);

  QString helpMarker() const override { return "<JVO00>"; }
  int tabTextOffset() const override;
  void applyLanguage() override;
  void activate() override;
  void clearPage() override;

  // --- the page's actions ---
  void save();
  void remove();
  void newVoucher();
  void readLast();
  void readPrevious();
  void readNext();
  void select();

  // Books a system voucher as the start screen does after a freeze: profit mode, the "!
  // SYSTEM" entry number, rows 1 and 2, saved unchecked. True when it was written.
  bool bookSystemVoucher(const SystemVoucherBooking& booking);

  QAction* saveAction() const { return opslaan_; }
  QAction* deleteAction() const { return verwijderen_; }
  QAction* newAction() const { return annuleren_; }
  QAction* selectAction() const { return select_; }

  // The voucher shown was read from the journal; none for a new one.
  const std::optional<LoadedVoucher>& loadedVoucher() const { return loaded_; }
  // The voucher shown can be neither saved nor deleted.
  bool readOnly() const { return readOnly_; }

 private:
  void showVoucher(const LoadedVoucher& voucher);
  // The buttons follow the voucher: save only when it may be saved, delete only for a
  // loaded voucher that may be deleted.
  void updateActions();
  void setSaveCaption();
  // The first open date of the form's settings, as the booking date's minimum.
  void refreshFirstOpenDate();
  Date bookingDate() const;
  VoucherKey shownKey() const;
  // The voucher as the form shows it, for the checks and the posting.
  VoucherDraft draft() const;
  // The reason the voucher shown may not be saved, or empty.
  QString saveRefusal(const VoucherDraft& draft) const;
  void showOpenFailure(const FileOutcome& outcome);
  void showText(int offset, const char* english, StatusKind kind);
  QString partnerKindText(const std::string& partnerType) const;

  Form& form_;
  JournalLinks& links_;
  VoucherGrid* grid_;
  QDateEdit* bookingDate_;   // DateTimePicker2
  QLineEdit* entryNumber_;   // Edit3
  QLineEdit* description_;   // Edit116
  QLineEdit* documentId_;    // Edit123
  QLabel* partnerLabel_;     // Label6
  QLineEdit* partner_;       // Edit5
  QLabel* partnerKind_;      // Label30
  QLineEdit* reference_;     // Edit6
  QLabel* referenceKind_;    // Label31
  QLabel* journalName_;      // Label72, not shown
  QDateEdit* searchDate_;    // DateTimePicker1
  QLineEdit* searchEntry_;   // Edit1
  QPushButton* saveButton_;  // Button5
  QAction* opslaan_;
  QAction* verwijderen_;
  QAction* annuleren_;
  QAction* select_;

  std::optional<LoadedVoucher> loaded_;
  bool readOnly_ = false;
};

}  // namespace tallymoor
