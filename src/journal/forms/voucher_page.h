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

// A voucher proposed from an invoice, a payment or a template, before its rows are filled
// (fillLine) and linked. Its key is the document's: booking date and entry number are
// locked on the page.
struct VoucherProposal {
  Date bookingDate;
  // Built from the document; a proposal whose number does not fit the 20 characters of a
  // key is refused at save, never cut.
  std::string entryNumber;
  std::string description;
  std::string documentId;
  std::optional<std::int32_t> partnerNumber;
  std::string partnerType;      // "CUS", "VEN", "REC" or "PAY"
  std::string sourceReference;  // booking date, "/", entry number of the document
  bool refersToInvoice = false;
  // The document has its voucher already: saving replaces it.
  bool change = false;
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

  // --- for the pages that propose vouchers ---
  // Starts a proposed voucher: the page is cleared, the header filled and the key locked.
  void proposeVoucher(const VoucherProposal& proposal);
  // Fills row `row` (1 to 8): the description, the account and its caption from the chart
  // (empty when the account is not in it), no cost centre, and `amount` as debit for side
  // 'D', as credit for 'C'; any other side clears both amounts.
  void fillLine(int row, std::string_view accountNumber, std::string_view description,
                double amount, char side);
  // Opens the voucher with exactly this key in change mode (the voucher of an invoice or a
  // payment). False, with the not-found text on the status line, when the journal has none.
  bool openVoucher(Date bookingDate, const std::string& entryNumber);
  // A row generated from the document: it cannot be edited.
  void lockLine(int row) { grid_->setRowLinked(row, true); }
  // The entry grid, for the pages that read or fill whole rows (templates).
  VoucherGrid& grid() { return *grid_; }

  QAction* saveAction() const { return opslaan_; }
  QPushButton* jumpButton() const { return jump_; }
  QAction* deleteAction() const { return verwijderen_; }
  QAction* newAction() const { return annuleren_; }
  QAction* selectAction() const { return select_; }

  // The voucher shown was read from the journal; none for a new one.
  const std::optional<LoadedVoucher>& loadedVoucher() const { return loaded_; }
  // The voucher shown can be neither saved nor deleted.
  bool readOnly() const { return readOnly_; }

 signals:
  // Button23: the user wants the invoice or payment the loaded voucher came from.
  void sourceWanted();
  // New, and the end of a save or a delete: the whole form starts anew (every page cleared,
  // a new voucher).
  void newWanted();

 private:
  // `damage`: what is wrong with the journal it was read from; the voucher is then shown
  // read-only with that warning.
  void showVoucher(const LoadedVoucher& voucher, const std::string& damage = {});
  // Shows the partner fields: number, kind, the document reference and what it refers to.
  void showPartner(std::int32_t number, const std::string& partnerType, const QString& reference,
                   bool refersToInvoice);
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
  // The reason the voucher shown may not be saved, or empty; `fault` gets the posting fault
  // behind it, when there is one.
  QString saveRefusal(const VoucherDraft& draft,
                      std::optional<PostingFault>* fault = nullptr) const;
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
  QPushButton* jump_;        // Button23: to the voucher's invoice or payment
  QLabel* journalName_;      // Label72, not shown
  QDateEdit* searchDate_;    // DateTimePicker1
  QLineEdit* searchEntry_;   // Edit1
  QPushButton* saveButton_;  // Button5
  QAction* opslaan_;
  QAction* verwijderen_;
  QAction* annuleren_;
  QAction* select_;

  std::optional<LoadedVoucher> loaded_;
  std::optional<VoucherProposal> proposal_;
  bool readOnly_ = false;
};

}  // namespace tallymoor
