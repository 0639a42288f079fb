#pragma once
// The entry grid of the voucher page: 8 rows of description, account number, account
// caption, cost centre (never shown), debit and credit, named "Edit" + row + column
// (`Edit11` to `Edit86`), the totals `Edit88` and `Edit89`, and the two account pick lists
// that open over a row: `ComboBox1` (number{caption}, in file order, an empty first item)
// and `ComboBox13` (caption{number}, sorted by caption). Enter moves to the same column of
// the next row, Up and Down to the row above or below.

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <array>
#include <vector>

#include "journal/voucher_posting.h"
#include "records/gl_account_record.h"
#include "records/journal_line_record.h"

namespace tallymoor {

class VoucherGrid : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kRows = 8;
  enum Column {
    kDescription = 1,
    kAccountNumber = 2,
    kAccountCaption = 3,
    kCostCentre = 4,
    kDebit = 5,
    kCredit = 6,
  };
  static constexpr int kColumns = 6;

  explicit VoucherGrid(QWidget* parent = nullptr);

  // Row 1..8, column 1..6.
  QLineEdit* edit(int row, int column) const;

  // The pick lists offer these accounts.
  void setAccounts(const std::vector<GlAccountRecord>& accounts);
  // Every edit empty and open, no row linked, the totals recomputed.
  void clear();
  // A linked row (proposed from an invoice or a payment) cannot be edited.
  void setRowLinked(int row, bool linked);
  bool rowLinked(int row) const { return linked_[static_cast<std::size_t>(row - 1)]; }
  // Read-only: no row can be edited (the linked marks stay).
  void setAllRowsReadOnly(bool readOnly);

  // A journal line in its row; a zero amount shows when `showZero` says so for its side.
  void showLine(int row, const JournalLineRecord& line, bool showZeroDebit, bool showZeroCredit);
  // The rows as typed; an amount that is no number is a ConversionError.
  std::vector<DraftRow> draftRows() const;

  // Debit and credit totals; `complete` is false when an amount is no number or too large,
  // `tooLarge` tells the second.
  struct Totals {
    Money debit;
    Money credit;
    bool complete = true;
    bool tooLarge = false;
  };
  // Recomputes the totals and shows them in Edit88 and Edit89.
  Totals updateTotals();

  // The account a pick list's text names, as (number, caption); false when it names none.
  // An empty text names no account and clears the row's account.
  bool takeAccountText(int row, int column, const QString& text);

 signals:
  // An amount or an account changed: the save state is recomputed.
  void changed();
  // A pick list was left with a text that names no account.
  void unknownAccount(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Place {
    int row = 0;
    int column = 0;
  };
  Place placeOf(const QObject* watched) const;
  void moveTo(int row, int column);
  // Shows the list of `column` over the row, the entry that begins with the edit's text
  // chosen.
  void offerAccounts(int row, int column);
  // Takes the open list's entry into its row and hides the list; `next` the edit that gets
  // the focus (none: the focus stays where it went).
  void closeAccountList(QLineEdit* next);
  void amountEntered(QLineEdit* edit);
  void amountLeft(QLineEdit* edit);

  std::array<std::array<QLineEdit*, kColumns>, kRows> edits_{};
  std::array<bool, kRows> linked_{};
  QLineEdit* debitTotal_;
  QLineEdit* creditTotal_;
  QComboBox* byNumber_;
  QComboBox* byCaption_;
  // The row and column the open list was offered for; row 0 when no list is open.
  Place offered_;
  // When an amount edit was entered: a click right after keeps its text selected.
  QElapsedTimer amountEnteredAt_;
  QLineEdit* amountEntered_ = nullptr;
};

}  // namespace tallymoor
