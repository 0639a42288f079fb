/*
 * Builds the voucher entry grid: 8 rows of 6 line edits in a QGridLayout under header labels, two
 * read-only total fields, and two editable combo boxes that float over a row's account cells. One
 * event filter watches every cell and both lists' line edits. Focus on an account cell opens a
 * list through offerAccounts. Enter, Tab, Backtab or leaving the list closes it through
 * closeAccountList, which resolves the text with takeAccountText and writes number and caption
 * back into the row. Amount cells are reformatted on entry and exit, and each change recomputes
 * the totals before emitting changed. `offered_` is the shared state that tells the filter whether
 * a list is open.
 */
#include "journal/forms/voucher_grid.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <algorithm>

#include "accounts/account_display_text.h"
#include "journal/blank_padded_text.h"
#include "platform/form.h"
#include "platform/number_text.h"
#include "platform/record_text.h"
#include "platform/typing_filter.h"
#include "record-store/conversions.h"

namespace tallymoor {
namespace {

// A click this soon after entering an amount edit keeps its whole text selected.
constexpr qint64 kClickKeepsSelectionMs = 170;

// Row 3, column 5 gives "Edit35"; row and column are 1-based, so the names match the Column enum.
QString editName(int row, int column) { return QString("Edit%1%2").arg(row).arg(column); }

// The total is converted to double only for formatting.
QString totalText(Money total) { return fromRecordText(FormatAmount(total.toDouble(), -1, 'Y')); }

// The text of a stored field as the row shows it: without the blanks it was padded with.
QString storedText(const std::string& text) { return fromRecordText(withoutTrailingBlanks(text)); }

}  // namespace

VoucherGrid::VoucherGrid(QWidget* parent) : QWidget(parent) {
  setObjectName("VoucherGrid");
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setHorizontalSpacing(4);
  layout->setVerticalSpacing(2);
  layout->addWidget(Form::addLabel(this, "Label22", "Description"), 0, kDescription);
  layout->addWidget(Form::addLabel(this, "Label7", "GL account"), 0, kAccountNumber, 1, 2);
  QLabel* costCentre = Form::addLabel(this, "Label8", "Cost centre");
  costCentre->hide();
  layout->addWidget(costCentre, 0, kCostCentre);
  QLabel* debit = Form::addLabel(this, "Label9", "Debit");
  QLabel* credit = Form::addLabel(this, "Label10", "Credit");
  debit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  credit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  layout->addWidget(debit, 0, kDebit);
  layout->addWidget(credit, 0, kCredit);

  // Indexed by column - 1. The two amount columns pass 0 instead of a record field width.
  const int widths[kColumns] = {static_cast<int>(JournalLineRecord::kLineTextWidth),
                                static_cast<int>(JournalLineRecord::kAccountNumberWidth),
                                static_cast<int>(JournalLineRecord::kAccountCaptionWidth),
                                static_cast<int>(JournalLineRecord::kCostCentreWidth),
                                0,
                                0};
  // Layout row 0 holds the labels, so grid row r sits in layout row r and column c in layout
  // column c.
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      QLineEdit* e =
          Form::addEdit(this, editName(row, column).toLatin1().constData(), widths[column - 1]);
      // `edits_` is zero-based, hence the - 1 on both indexes.
      edits_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] = e;
      // Every cell's focus, mouse and key events pass through eventFilter, which finds the cell
      // again with placeOf.
      e->installEventFilter(this);
      layout->addWidget(e, row, column);
      // The cost centre cell is created and read by draftRows, but it stays hidden like its label.
      if (column == kCostCentre) e->hide();
      if (column == kDebit || column == kCredit) {
        e->setAlignment(Qt::AlignRight);
        // Typing is filtered to decimal text, and every text change recomputes the totals before
        // changed is emitted, so a listener sees current totals.
        filterTyping(e, decimalTextFilter);
        connect(e, &QLineEdit::textChanged, this, [this] {
          updateTotals();
          emit changed();
        });
      }
      // Only the account number cell reports changes; description, caption and cost centre edits
      // emit nothing.
      if (column == kAccountNumber)
        connect(e, &QLineEdit::textChanged, this, &VoucherGrid::changed);
    }
  }
  // The totals sit in layout row kRows + 1, under the two amount columns, and take no focus.
  debitTotal_ = Form::addEdit(this, "Edit88");
  creditTotal_ = Form::addEdit(this, "Edit89");
  for (QLineEdit* total : {debitTotal_, creditTotal_}) {
    total->setReadOnly(true);
    total->setFocusPolicy(Qt::NoFocus);
    total->setAlignment(Qt::AlignRight);
  }
  Form::describeUnlabelled(debitTotal_, "Total debit");
  Form::describeUnlabelled(creditTotal_, "Total credit");
  layout->addWidget(debitTotal_, kRows + 1, kDebit);
  layout->addWidget(creditTotal_, kRows + 1, kCredit);
  // The cost centre column gets no stretch and is hidden.
  layout->setColumnStretch(kDescription, 5);
  layout->setColumnStretch(kAccountNumber, 2);
  layout->setColumnStretch(kAccountCaption, 4);
  layout->setColumnStretch(kDebit, 2);
  layout->setColumnStretch(kCredit, 2);

  // The pick lists lie over a row while it is entered; they are no part of the layout.
  for (auto [list, name] :
       {std::pair{&byNumber_, "ComboBox1"}, std::pair{&byCaption_, "ComboBox13"}}) {
    *list = new QComboBox(this);
    (*list)->setObjectName(name);
    (*list)->setEditable(true);
    (*list)->setInsertPolicy(QComboBox::NoInsert);
    (*list)->setMaxVisibleItems(20);
    (*list)->hide();
    (*list)->lineEdit()->installEventFilter(this);
    // Choosing an entry closes the list and moves the focus to the row's debit cell. The row check
    // skips the call when closeAccountList has already run, because that call resets `offered_`
    // first.
    QComboBox* box = *list;
    connect(box, &QComboBox::activated, this, [this] {
      if (offered_.row > 0) closeAccountList(edit(offered_.row, kDebit));
    });
  }
  // Fills the total fields at once, before any row is typed.
  updateTotals();
}

QLineEdit* VoucherGrid::edit(int row, int column) const {
  return edits_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

// The number list starts with an empty item, so offerAccounts can choose "no account" (index 0)
// for an empty cell. The caption list has no such item.
void VoucherGrid::setAccounts(const std::vector<GlAccountRecord>& accounts) {
  QStringList byNumber{QString()};
  QStringList byCaption;
  for (const GlAccountRecord& account : accounts) {
    byNumber << fromRecordText(accountDisplayText(account));
    byCaption << fromRecordText(account.caption) + "{" + fromRecordText(account.number) + "}";
  }
  // The sort is stable and ignores case, so captions that compare equal keep the order of
  // `accounts`.
  std::stable_sort(byCaption.begin(), byCaption.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  for (auto [list, items] : {std::pair{byNumber_, &byNumber}, std::pair{byCaption_, &byCaption}}) {
    // Signals are blocked, so clearing and refilling emit no index-change signals.
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(*items);
  }
}

// `offered_` is reset before the lists are hidden, so the filter treats neither list as open while
// the cells change.
void VoucherGrid::clear() {
  offered_ = {};
  byNumber_->hide();
  byCaption_->hide();
  for (int row = 1; row <= kRows; ++row) {
    setRowLinked(row, false);
    for (int column = 1; column <= kColumns; ++column) {
      // Each cell is cleared with its signals blocked, so clearing emits no changed for each
      // field; the totals are recomputed once, at the end.
      const QSignalBlocker quiet(edit(row, column));
      edit(row, column)->clear();
      edit(row, column)->setEnabled(true);
    }
  }
  updateTotals();
}

// A linked row disables all six cells, including the description.
void VoucherGrid::setRowLinked(int row, bool linked) {
  linked_[static_cast<std::size_t>(row - 1)] = linked;
  for (int column = 1; column <= kColumns; ++column) edit(row, column)->setEnabled(!linked);
}

// Turning read-only off re-enables only the rows not marked linked, so the linked marks survive a
// read-only spell.
void VoucherGrid::setAllRowsReadOnly(bool readOnly) {
  for (int row = 1; row <= kRows; ++row)
    for (int column = 1; column <= kColumns; ++column)
      edit(row, column)->setEnabled(!readOnly && !rowLinked(row));
}

// The fields are written with signals blocked: loading a line emits no changed, and the totals are
// not recomputed here.
void VoucherGrid::showLine(int row, const JournalLineRecord& line, bool showZeroDebit,
                           bool showZeroCredit) {
  auto put = [&](int column, const QString& text) {
    const QSignalBlocker quiet(edit(row, column));
    edit(row, column)->setText(text);
  };
  put(kDescription, storedText(line.lineText));
  put(kAccountNumber, storedText(line.accountNumber));
  put(kAccountCaption, storedText(line.accountCaption));
  put(kCostCentre, storedText(line.costCentre));
  // A zero amount shows only when its flag is set. For example, debit 0 with showZeroDebit true
  // shows amountText(0); with the flag false the cell stays empty.
  put(kDebit, line.debit != 0 || showZeroDebit ? amountText(line.debit) : QString());
  put(kCredit, line.credit != 0 || showZeroCredit ? amountText(line.credit) : QString());
}

// Returns all 8 rows, empty ones included. The account number is trimmed and the other texts are
// kept as typed. ParseAmount can throw, so callers catch ConversionError.
std::vector<DraftRow> VoucherGrid::draftRows() const {
  std::vector<DraftRow> rows;
  for (int row = 1; row <= kRows; ++row) {
    DraftRow r;
    r.description = toRecordText(edit(row, kDescription)->text());
    r.accountNumber = toRecordText(edit(row, kAccountNumber)->text().trimmed());
    r.accountCaption = toRecordText(edit(row, kAccountCaption)->text());
    r.costCentre = toRecordText(edit(row, kCostCentre)->text());
    r.debit = ParseAmount(toRecordText(edit(row, kDebit)->text()));
    r.credit = ParseAmount(toRecordText(edit(row, kCredit)->text()));
    r.locked = rowLinked(row);
    rows.push_back(std::move(r));
  }
  return rows;
}

VoucherGrid::Totals VoucherGrid::updateTotals() {
  Totals totals;
  for (int row = 1; row <= kRows; ++row) {
    for (auto [column, sum] :
         {std::pair{kDebit, &totals.debit}, std::pair{kCredit, &totals.credit}}) {
      // A cell that fails to parse adds nothing, but the other cells are still summed. So the
      // totals show a partial sum with `complete` false.
      try {
        // Each amount rounded to money once, then added: 0.10 + 0.20 is 0.30 exactly.
        *sum += Money::of(ParseAmount(toRecordText(edit(row, column)->text())));
      } catch (const AmountRangeError&) {
        totals.complete = false;
        totals.tooLarge = true;
      } catch (const ConversionError&) {
        totals.complete = false;
      }
    }
  }
  debitTotal_->setText(totalText(totals.debit));
  creditTotal_->setText(totalText(totals.credit));
  return totals;
}

// Finds the list entry in two passes, ignoring case each time. The first pass needs the whole
// entry text to match. The second matches only the part before the brace, so typing "8000" finds
// an entry "8000{Sales}".
bool VoucherGrid::takeAccountText(int row, int column, const QString& typed) {
  const QString text = typed.trimmed();
  QString number, caption;
  if (!text.isEmpty()) {
    const QComboBox* list = column == kAccountNumber ? byNumber_ : byCaption_;
    int found = -1;
    for (int i = 0; i < list->count() && found < 0; ++i)
      if (list->itemText(i).compare(text, Qt::CaseInsensitive) == 0) found = i;
    // A bare number or caption that names an account takes it too.
    for (int i = 0; i < list->count() && found < 0; ++i) {
      const QString item = list->itemText(i);
      // The caption list splits at the last '{', so a caption that itself holds a brace keeps it.
      const QString named = column == kAccountNumber ? item.left(item.indexOf('{'))
                                                     : item.left(item.lastIndexOf('{'));
      // The empty first item of the number list is skipped here. The text is never empty, so the
      // first pass cannot match it either.
      if (!item.isEmpty() && named.compare(text, Qt::CaseInsensitive) == 0) found = i;
    }
    if (found < 0) return false;
    const QString item = list->itemText(found);
    const int open = column == kAccountNumber ? item.indexOf('{') : item.lastIndexOf('{');
    // `close` is the first '}' after the split point; without one, the rest of the item is taken.
    // For "8000{Sales}" in the number column: first "8000", inner "Sales".
    const int close = item.indexOf('}', open);
    const QString first = item.left(open);
    const QString inner = item.mid(open + 1, close < 0 ? -1 : close - open - 1);
    number = column == kAccountNumber ? first : inner;
    caption = column == kAccountNumber ? inner : first;
  }
  // Neither write is blocked, so the number cell's own textChanged also emits changed. An empty
  // text clears both cells and still returns true.
  edit(row, kAccountCaption)->setText(caption);
  edit(row, kAccountNumber)->setText(number);
  updateTotals();
  emit changed();
  return true;
}

// Linear search over the 48 cells. A default Place (row 0) means the object is no cell, for
// example a list's line edit.
VoucherGrid::Place VoucherGrid::placeOf(const QObject* watched) const {
  for (int row = 1; row <= kRows; ++row)
    for (int column = 1; column <= kColumns; ++column)
      if (edit(row, column) == watched) return {row, column};
  return {};
}

void VoucherGrid::moveTo(int row, int column) {
  // Up from row 1 and Down or Enter from row 8 leave the focus where it is.
  if (row < 1 || row > kRows) return;
  edit(row, column)->setFocus(Qt::OtherFocusReason);
}

void VoucherGrid::offerAccounts(int row, int column) {
  QComboBox* list = column == kAccountNumber ? byNumber_ : byCaption_;
  const QString typed = edit(row, column)->text().trimmed();
  int chosen = -1;
  // With an empty cell, the number list chooses its empty first item and the caption list chooses
  // nothing.
  if (typed.isEmpty()) {
    chosen = column == kAccountNumber ? 0 : -1;
  } else {
    // The loop does not stop at a match, so the last entry that starts with the typed text is
    // chosen. With no match the index is -1 and the typed text is put back into the list's edit.
    for (int i = 0; i < list->count(); ++i)
      if (list->itemText(i).startsWith(typed, Qt::CaseInsensitive)) chosen = i;
  }
  const QRect first = edit(row, kAccountNumber)->geometry();
  const QRect last = edit(row, kAccountCaption)->geometry();
  // Set before the list takes focus, so the filter already treats the list as open when its events
  // arrive.
  offered_ = {row, column};
  {
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(chosen);
    if (chosen < 0) list->setEditText(typed);
  }
  // The list spans from the left edge of the number cell to the right edge of the caption cell,
  // and it is as tall as a cell.
  list->setGeometry(first.left(), first.top(), last.right() - first.left() + 1, first.height());
  list->show();
  list->raise();
  list->setFocus(Qt::OtherFocusReason);
  list->lineEdit()->selectAll();
}

void VoucherGrid::closeAccountList(QLineEdit* next) {
  // `offered_` is cleared first. Re-entrant calls, such as the activated signal or a leave event
  // caused by the focus change below, then find no open list and return.
  const Place place = std::exchange(offered_, Place{});
  if (place.row == 0) return;
  QComboBox* list = place.column == kAccountNumber ? byNumber_ : byCaption_;
  const QString text = list->currentText();
  // Text that names no account leaves the row unchanged and is only reported.
  if (!takeAccountText(place.row, place.column, text)) emit unknownAccount(text);
  // The focus moves before the list is hidden, so hiding the focused list does not send the focus
  // on to some other widget.
  if (next) next->setFocus(Qt::OtherFocusReason);
  list->hide();
}

void VoucherGrid::amountEntered(QLineEdit* edit) {
  std::string text = toRecordText(edit->text());
  DecimalFieldFilter(text, false);
  // The text passed through DecimalFieldFilter is written back only when it differs, so entering a
  // cell does not fire a needless textChanged.
  if (fromRecordText(text) != edit->text()) edit->setText(fromRecordText(text));
  edit->selectAll();
  // Remembers the cell and the time, so a click that follows soon after (see MouseButtonRelease)
  // keeps the whole text selected.
  amountEntered_ = edit;
  amountEnteredAt_.start();
}

void VoucherGrid::amountLeft(QLineEdit* edit) {
  // Forgets the entered cell, so a later click places the caret as usual.
  amountEntered_ = nullptr;
  const std::string text = toRecordText(edit->text());
  // A blank cell stays blank rather than becoming a formatted zero.
  if (QString::fromStdString(text).trimmed().isEmpty()) return;
  try {
    edit->setText(amountText(ParseAmount(text)));
  } catch (const ConversionError&) {
    // Left as typed: the totals say it is no amount and the save stays refused.
  }
}

bool VoucherGrid::eventFilter(QObject* watched, QEvent* event) {
  // Keys from a list are handled only while a list is open; otherwise these line edits are no
  // cells and are ignored below.
  const bool fromList =
      offered_.row > 0 && (watched == byNumber_->lineEdit() || watched == byCaption_->lineEdit());
  if (fromList) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      // Return, Enter and Tab go on to the row's debit cell, and Backtab back to its description.
      // The event is consumed, so the combo box does not act on the key itself.
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
        closeAccountList(edit(offered_.row, kDebit));
        return true;
      }
      if (key == Qt::Key_Backtab) {
        closeAccountList(edit(offered_.row, kDescription));
        return true;
      }
    } else if (Form::isFieldLeft(event)) {
      // Leaving the list in any other way still takes its text into the row, but it leaves the
      // focus where it went.
      closeAccountList(nullptr);
    }
    return false;
  }
  const Place place = placeOf(watched);
  if (place.row == 0) return false;
  auto* e = static_cast<QLineEdit*>(watched);
  const bool amount = place.column == kDebit || place.column == kCredit;
  switch (event->type()) {
    case QEvent::FocusIn:
      if (place.column == kAccountNumber || place.column == kAccountCaption) {
        // No list opens on a disabled (linked or read-only) row, nor while a list is already open.
        if (e->isEnabled() && offered_.row == 0) offerAccounts(place.row, place.column);
      } else if (amount) {
        amountEntered(e);
      }
      break;
    case QEvent::FocusOut:
      if (amount) amountLeft(e);
      break;
    case QEvent::MouseButtonRelease:
      // A click within 170 ms of entering the cell would otherwise leave just a caret where the
      // mouse hit; selecting again keeps the whole amount ready to overwrite.
      if (amount && amountEntered_ == e && amountEnteredAt_.elapsed() < kClickKeepsSelectionMs)
        e->selectAll();
      break;
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Up) {
        moveTo(place.row - 1, place.column);
        return true;
      }
      if (key == Qt::Key_Down) {
        moveTo(place.row + 1, place.column);
        return true;
      }
      // Enter is handled only in the amount and description columns; in the account columns the
      // open list has the focus and handles it.
      if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
          (amount || place.column == kDescription)) {
        moveTo(place.row + 1, place.column);
        return true;
      }
      break;
    }
    default:
      break;
  }
  // Unhandled events go on to the cell as usual.
  return false;
}

}  // namespace tallymoor
