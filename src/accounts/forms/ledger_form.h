#pragma once
// TLedger: the chart of accounts of the administration as one list in account number order.
// The list is the working copy of "ledger.vlt" from activation until save rewrites the file
// or cancel drops it. An account is changed by taking it out into the entry fields (Select),
// which also shows its balance at the last freeze and now, and putting it back (Add), which
// puts it in its place by number. An account that journal lines, partners, the settings or
// the last freeze name keeps its number; start dates stay on or after the last freeze; the
// chart holds at most one profit and one transfer account.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <optional>
#include <string>
#include <vector>

#include "list-editor/list_editor.h"
#include "platform/list_form.h"
#include "record-store/record_file.h"
#include "records/gl_account_record.h"

namespace tallymoor {

class LedgerForm : public ListForm {
  Q_OBJECT
 public:
  // Grid columns; from the user on they travel with the row unseen.
  enum Column {
    kNumberColumn = 0,
    kCaptionColumn,
    kTypeColumn,
    kCategoryColumn,
    kStartDateColumn,
    kStartAmountColumn,
    kEndDateColumn,
    kVatGroupColumn,
    kCashBankColumn,
    kUserColumn,
    kTimestampColumn,
    kLeadColumn,
    kJournalNameColumn,
    kDesignationColumn,
    kColumnCount,
  };

  explicit LedgerForm(QWidget* parent = nullptr);
  QString helpMarker() const override { return "<GLA00>"; }
  // Grid headings, the help memo and the designation captions.
  void applyLanguage() override;

  // The accounts as the list holds them, in list order.
  const std::vector<GlAccountRecord>& rows() const { return list_.rows(); }
  int count() const { return static_cast<int>(list_.size()); }

 public slots:
  // Load: rebuild the list from the file, taking over the set the menu opened.
  void FormActivate();
  // Select: the current row into the entry fields, with its balances and locks.
  void SelectExecute();
  void Image3Click() { SelectExecute(); }
  void ToolButton3Click() { SelectExecute(); }
  void SelectUp1Click() { SelectExecute(); }
  // Add: the entry fields into the list, in number order.
  void AddExecute();
  void Image4Click() { AddExecute(); }
  void ToolButton7Click() { AddExecute(); }
  void PostDown1Click() { AddExecute(); }
  // delete: drop the account in the entry fields.
  void deleteExecute();
  void ToolButton8Click() { deleteExecute(); }
  void Button3Click() { deleteExecute(); }
  void Delete1Click() { deleteExecute(); }
  // save: rewrite the file from the list and close.
  void saveExecute();
  void ToolButton1Click() { saveExecute(); }
  void Button1Click() { saveExecute(); }
  void Save1Click() { saveExecute(); }
  // cancel: close without writing.
  void cancelExecute();
  void ToolButton2Click() { cancelExecute(); }
  void Button2Click() { cancelExecute(); }
  void Cancel1Click() { cancelExecute(); }
  // Save is offered only while the number field is open and empty.
  void MaskEdit1Change();
  // Leaving a box keeps only one of its items, in the item's spelling.
  void ComboBox1Exit();
  void ComboBox2Exit();
  void ComboBox3Exit();
  // Entering and leaving the start amount normalises its text.
  void MaskEdit2Enter();
  void MaskEdit2Exit();
  void ToolButton9Click() { showHelp(helpMarker()); }
  void GLAccountformHelp1Click() { showHelp(helpMarker()); }
  void BrookfellHelp1Click() { showHelp({}); }

 protected:
  void activate() override { FormActivate(); }
  bool previewKey(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<ListColumn<GlAccountRecord>> columns() const;
  QString typeCaption(char letter) const;
  QString designationCaption(const std::string& key) const;
  void showList();
  void takeGridPlace();
  void fillVatBox();
  // Every entry field emptied, number and start amount open, Debit chosen.
  void clearEntryFields();
  // The start date from the last freeze or the book year, the end date 2050-12-31.
  void applyDateDefaults();
  // Profit and Transfer are offered only while no account in the list has that type.
  void applyTypeAvailability();
  void setSelectEnabled(bool enabled);
  void setDeleteEnabled(bool enabled);
  void setSaveEnabled(bool enabled);
  // The entry fields as an account; false (with the message shown) when the start amount
  // is no amount.
  bool readEntry(GlAccountRecord& account);
  void showEntry(const GlAccountRecord& account);
  // Normalises the start amount text; false (with the message shown) when it is no amount.
  bool normaliseStartAmount();
  // The freeze end read again for Add and delete; false (with the message shown) when the
  // freeze file cannot be opened.
  bool refreshFreezeEnd();
  char chosenTypeLetter() const;

  QTableWidget* grid_;
  QLineEdit* maskEdit1_;
  QLineEdit* edit5_;
  QRadioButton* radioButton1_;
  QRadioButton* radioButton2_;
  QRadioButton* radioButton3_;
  QRadioButton* radioButton4_;
  QComboBox* comboBox1_;
  QComboBox* comboBox2_;
  QComboBox* comboBox3_;
  QDateEdit* dateTimePicker1_;
  QDateEdit* dateTimePicker2_;
  QLineEdit* maskEdit2_;
  QCheckBox* checkBox1_;
  QLineEdit* edit1_;
  QLineEdit* edit2_;
  QLineEdit* edit3_;
  QLineEdit* edit4_;
  QLineEdit* edit6_;
  QLineEdit* edit7_;
  QPlainTextEdit* memo1_;
  QPushButton* image3_;
  QPushButton* image4_;
  QPushButton* button1_;
  QPushButton* button3_;
  QAction* select_;
  QAction* add_;
  QAction* delete_;
  QAction* save_;

  ListEditor<GlAccountRecord> list_;
  // Whether the account being taken out keeps its number, read just before Select takes
  // it out: such an account can go back but not be deleted.
  bool selectingLocked_ = false;
  // The start amount as Select showed it, and the amount it stands for: an amount whose
  // text was not changed goes back as stored, not as its rounded text.
  QString shownStartAmount_;
  double selectedStartAmount_ = 0;
  std::optional<std::string> freezeEnd_;
  std::optional<FileFingerprint> loadedAs_;
};

}  // namespace tallymoor
